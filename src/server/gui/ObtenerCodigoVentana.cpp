#include "server/gui/ObtenerCodigoVentana.h"

#include "help/gui/VentanasAyuda.h"
#include "operations/PresentarJustificacion.h"
#include "operations/PresentarSinCodigo.h"
#include "server/TextosServidor.h"
#include "server/gui/EjecutorVentana.h"
#include "server/gui/TFConfirmacion.h"
#include "server/gui/TFPresentar.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace tx = TextosServidor;

bool ObtenerCodigoVentana(const TDocumentoAbierto& d) {
    TFConfirmacion confirmacion(d.ventana);
    if (Avisos::Actual().Ejecutar(confirmacion) != QDialog::Accepted)
        return false;
    // Declared outside the try: when the call throws, nothing is assigned and p keeps its initial
    // state apart from the message set below.
    TPresentacion p;
    try {
        p = ObtenerYEnviarCodigo(d.principal.Espacio(), d.fichero, d.j, d.estado, d.telematico,
                                 EjecutorVentana(d.ventana), [&d](bool mostrar) {
                                     if (mostrar)
                                         MostrarEspera(d.principal, QTexto(tx::EsperaEnvio));
                                     else
                                         OcultarEspera(d.principal);
                                 });
    } catch (const std::exception& e) {
        p.mensaje = e.what(); // the warning window tells it like any other failure
    }
    d.refrescar();
    if (p.presentada) {
        Avisos::Actual().Informar(d.ventana, p.mensaje);
        return true;
    }
    TFPresentar aviso(p.mensaje, d.principal.Espacio().Carpeta(IdentidadAplicacion::CarpetaAyuda),
                      d.ventana);
    if (Avisos::Actual().Ejecutar(aviso) != TFPresentar::ImprimirSinCodigo)
        return false;
    const Resultado<std::string> local = PresentarSinCodigo(d.fichero, d.j, d.estado);
    // Runs before the result is tested, so the controls follow the model on both paths.
    d.refrescar();
    if (!local) {
        Avisos::Actual().Informar(d.ventana, local.error(), IconoAviso::Error);
        return false;
    }
    Avisos::Actual().Informar(d.ventana, tx::CodigoLocalObtenido);
    d.principal.EjecutarManejador(QStringLiteral("Privacidad"));
    d.principal.EjecutarManejador(QStringLiteral("InformacionImportante"));
    d.imprimirManual();
    // Still false after printing: the code is a local one and the agency has not accepted the
    // data.
    return false;
}

} // namespace vintara
