#include "operations/PresentarJustificacion.h"

#include <ctime>

#include "form/EstadoVentana.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "model/XmlEnvio.h"
#include "operations/ImprimirSolicitud.h"
#include "server/OperacionesServidor.h"
#include "server/TextosServidor.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Zlib.h"

namespace vintara {

namespace {

// The send form goes with the print document it is shown on, compressed (ComprimirZlib).
TAnexo AnexoEnvio(const std::string& envioZlib) {
    return {"xmlzefor.xml", FormatoZlibB64, CodificarBase64(envioZlib)};
}

} // namespace

TXMLTFORMS ImpresoParaEnvio(TJustificacion& j, const TOrigenImpreso& origen,
                            const std::string& codigo) {
    // Written once: page 1 shows it and the attachment carries it.
    std::string envio;
    TXMLTFORMS impreso = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, codigo, envio);
    TAnexo a = AnexoEnvio(ComprimirZlib(envio));
    impreso.AnadirAnexo(std::move(a.nombre), std::move(a.datos), a.formato);
    return impreso;
}

ImpresoEmpaquetado EmpaquetarImpresoParaEnvio(TJustificacion& j, const TOrigenImpreso& origen,
                                              const std::string& codigo) {
    TEmpaquetadoImpreso paquete;
    TEscritorTForms escritor([&paquete](std::string_view p) { paquete.Anadir(p); });
    std::string envioZlib;
    EscribirImpreso(j, origen, ModoImpreso::Definitivo, codigo, envioZlib, escritor);
    escritor.Anexo(AnexoEnvio(envioZlib));
    escritor.Terminar();
    return paquete.Terminar();
}

namespace {

std::string Ahora() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M", &tm);
    return texto;
}

// The window's document forgets a code it was only carrying for the print.
void OlvidarCodigo(TJustificacion& j, TEstadoVentana& ventana) {
    j.Documento().PonerCabecera("codigoZEFOR", "");
    j.Documento().PonerCabecera("estado", EstadoEditable);
    AplicarEstadoDocumento(ventana, j);
}

bool Presentada(TJustificacion& j) {
    const std::string e = j.Documento().Estado();
    return e == EstadoPresentada || e == EstadoPresentadaM;
}

// Sends the data under `codigo`, kept in the journal until the agency has answered. The
// document file takes code and state together, only once the agency has accepted them.
TPresentacion EnviarConCodigo(const EspacioTrabajo& espacio, const std::filesystem::path& fichero,
                              TJustificacion& j, TEstadoVentana& ventana, bool telematico,
                              const std::string& codigo, const EjecutorConexion& ejecutor,
                              const std::function<void(bool)>& espera) {
    TPresentacion r;
    r.codigo = codigo;
    // The final print carries the code: the window's copy holds it while it is built.
    j.Documento().PonerCabecera("codigoZEFOR", codigo);
    ImpresoEmpaquetado impreso;
    try {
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
        const TOrigenImpreso origen{LectorPlantillasCifradas(c.plantillas, c.clave), c.solicitudes};
        impreso = EmpaquetarImpresoParaEnvio(j, origen, codigo);
        // The code belongs to this document as saved: never offered to another of its name.
        GuardarDiario(fichero, {codigo, Ahora(), IdentidadEnFichero(fichero)});
    } catch (const std::exception& e) {
        // The print document could not be built or the journal written: nothing was sent.
        OlvidarCodigo(j, ventana);
        r.mensaje = e.what();
        return r;
    }

    const ResultadoEnvio envio =
        EnviarDatosConCodigo(espacio, j.Documento().Cabecera("versionform"), codigo,
                             CodigoProyectoVentana(j, ""), impreso, ejecutor);
    if (envio == ResultadoEnvio::Rechazado) {
        r.mensaje = UltimoError();
        OlvidarCodigo(j, ventana);
        BorrarDiario(fichero);
        return r;
    }
    if (envio == ResultadoEnvio::SinConfirmar) {
        r.pendiente = true;
        r.mensaje = UltimoError() + "\n\n" + std::string(TextosServidor::PresentacionSinConfirmar);
        OlvidarCodigo(j, ventana);
        return r;
    }

    j.Documento().PonerCabecera("estado", EstadoPresentada);
    AplicarEstadoDocumento(ventana, j);
    r.presentada = true;
    try {
        j.GuardarSolicitud(fichero);
    } catch (const std::exception& e) {
        // The agency has the data; the journal keeps the code until the document says so.
        r.pendiente = true;
        r.mensaje = std::string(TextosServidor::AceptadaSinGuardar) + e.what();
        return r;
    }
    BorrarDiario(fichero);
    r.mensaje =
        std::string(telematico ? TextosServidor::EnviadaTelematica : TextosServidor::EnviadaPapel);
    return r;
}

} // namespace

std::optional<TPresentacionPendiente> PresentacionPendiente(const std::filesystem::path& fichero) {
    auto p = LeerDiario(fichero);
    if (!p)
        return std::nullopt;
    try {
        // A journal left by another document of this name (deleted, or imported over by an
        // older version) is never offered: its code was given for other data.
        if (!PerteneceA(p->documento, IdentidadEnFichero(fichero)))
            return std::nullopt;
        // A document presented since (a crash after its save, or printed without code) has
        // nothing pending any more.
        const std::string estado = TSolicitud::CabeceraEnFichero(fichero, "estado");
        if (estado == EstadoPresentada || estado == EstadoPresentadaM) {
            BorrarDiario(fichero);
            return std::nullopt;
        }
    } catch (const std::exception&) {
        // The document cannot tell; the journal stays, and so does the refusal to open it.
    }
    return p;
}

void DescartarPresentacionPendiente(const std::filesystem::path& fichero) {
    BorrarDiario(fichero);
}

TPresentacion ReprendrePresentacion(const EspacioTrabajo& espacio,
                                    const std::filesystem::path& fichero, TJustificacion& j,
                                    TEstadoVentana& ventana, bool telematico,
                                    const EjecutorConexion& ejecutor,
                                    const std::function<void(bool)>& espera) {
    TPresentacion r;
    std::optional<TPresentacionPendiente> p;
    try {
        p = PresentacionPendiente(fichero);
    } catch (const std::exception& e) {
        r.mensaje = e.what();
        return r;
    }
    if (!p) {
        r.mensaje = std::string(TextosServidor::SinPresentacionPendiente);
        return r;
    }
    if (Presentada(j)) {
        DescartarPresentacionPendiente(fichero);
        r.mensaje = std::string(TextosServidor::SinPresentacionPendiente);
        return r;
    }
    return EnviarConCodigo(espacio, fichero, j, ventana, telematico, p->codigo, ejecutor, espera);
}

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
    // A submission left pending goes on under its own code: the agency must never receive
    // two submissions of one document.
    try {
        if (PresentacionPendiente(fichero))
            return ReprendrePresentacion(espacio, fichero, j, ventana, telematico, ejecutor,
                                         espera);
        // What is sent is what the file holds: the user's changes are saved first (a
        // document without changes is left as it is).
        OlvidarCodigo(j, ventana);
        if (!j.SinCambios() || j.Documento().CambiadoEnDisco())
            j.GuardarSolicitud(fichero);
    } catch (const std::exception& e) {
        r.mensaje = e.what();
        return r;
    }
    const auto codigo =
        PedirCodigo(espacio, j.Documento().Cabecera("versionform"), j.Campo("solnif"), ejecutor);
    if (!codigo) {
        r.mensaje = UltimoError();
        return r;
    }
    return EnviarConCodigo(espacio, fichero, j, ventana, telematico, *codigo, ejecutor, espera);
}

} // namespace vintara
