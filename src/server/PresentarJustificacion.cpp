#include "server/PresentarJustificacion.h"

#include "form/EstadoVentana.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "model/XmlEnvio.h"
#include "printing/ImprimirSolicitud.h"
#include "server/OperacionesServidor.h"
#include "server/TextosServidor.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Zlib.h"

namespace vintara {

TXMLTFORMS ImpresoParaEnvio(TJustificacion& j, const TOrigenImpreso& origen,
                            const std::string& codigo) {
    TXMLTFORMS impreso = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, codigo);
    impreso.AnadirAnexo("xmlzefor.xml", ComprimirBase64(GenerarXmlEnvio(j.DatosEnvio())),
                        FormatoZlibB64);
    return impreso;
}

namespace {

// Step 5 of the command: the window's document forgets the code and is saved that way.
void OlvidarCodigo(const std::filesystem::path& fichero, TJustificacion& j,
                   TEstadoVentana& ventana) {
    j.Documento().PonerCabecera("codigoZEFOR", "");
    j.Documento().PonerCabecera("estado", EstadoEditable);
    AplicarEstadoDocumento(ventana, j);
    j.GuardarSolicitud(fichero);
}

} // namespace

TPresentacion ObtenerYEnviarCodigo(const EspacioTrabajo& espacio,
                                   const std::filesystem::path& fichero, TJustificacion& j,
                                   TEstadoVentana& ventana, bool telematico,
                                   const EjecutorConexion& ejecutor,
                                   const std::function<void(bool)>& espera) {
    TPresentacion r;
    if (const Estado e = j.GuardarParticipant(j.ParticipanteActual(), false); !e) {
        r.mensaje = e.error();
        return r;
    }
    const auto obtenido = ObtenerCodigo(espacio, fichero, j.Campo("solnif"), ejecutor);
    if (!obtenido) {
        r.mensaje = UltimoError();
        OlvidarCodigo(fichero, j, ventana);
        return r;
    }
    // The window's copy takes the code and stamp the file now carries.
    j.Documento().PonerCabecera("codigoZEFOR", obtenido->codigo);
    j.Documento().PonerCabecera("hash", obtenido->hash);
    r.codigo = obtenido->codigo;
    j.GuardarSolicitud(fichero);

    bool aceptada = false;
    try {
        std::string tforms;
        {
            // The wait message goes away on every path, a failed build included.
            struct Espera {
                const std::function<void(bool)>& f;
                explicit Espera(const std::function<void(bool)>& g) : f(g) {
                    if (f)
                        f(true);
                }
                ~Espera() {
                    if (f)
                        f(false);
                }
            } aviso(espera);
            const TCarpetasImpresion c = CarpetasImpresion(espacio.Raiz());
            const TOrigenImpreso origen{LectorPlantillasCifradas(c.plantillas, c.clave),
                                        c.solicitudes};
            tforms = ImpresoParaEnvio(j, origen, obtenido->codigo).SerializarTForms(0);
        }
        aceptada = EnviarDatos(espacio, fichero, CodigoProyectoVentana(j, ""), tforms, ejecutor);
        r.mensaje = UltimoError();
    } catch (const std::exception& e) {
        // The print document could not be built: nothing was sent.
        r.mensaje = e.what();
    }
    if (!aceptada) {
        OlvidarCodigo(fichero, j, ventana);
        return r;
    }
    j.Documento().PonerCabecera("estado", EstadoPresentada);
    AplicarEstadoDocumento(ventana, j);
    j.GuardarSolicitud(fichero);
    r.presentada = true;
    r.mensaje =
        std::string(telematico ? TextosServidor::EnviadaTelematica : TextosServidor::EnviadaPapel);
    return r;
}

} // namespace vintara
