/*
 * Chooses a PDF viewer for this desktop and decides whether the user needs a warning about it.
 * DetectarAcrobat fills a TVisorPdf, and TextoAvisoAcrobat judges that value alone, without asking
 * the system again. An empty ruta is the sign between them that no viewer was found.
 */
#include "config/DetectarAcrobat.h"

#include "config/TextosConfiguracion.h"
#include "operations/ImprimirSolicitud.h"

namespace vintara {
namespace tx = TextosConfiguracion;

namespace {

// Viewers a desktop without a registered handler may still have, most common first.
constexpr std::string_view kVisoresConocidos[] = {"evince",   "okular",  "atril", "xreader",
                                                  "qpdfview", "zathura", "mupdf", "xpdf"};

} // namespace

TVisorPdf DetectarAcrobat(const TSistema& sistema, std::string_view version) {
    TVisorPdf v;
    // The version is the caller's, not read from the viewer found; without one the "0.0" of
    // TVisorPdf stays.
    if (!version.empty())
        v.version = std::string(version);
    if (const auto app = sistema.AplicacionPorDefecto("application/pdf"); app && !app->empty()) {
        v.ruta = std::string(VisorPorDefecto);
        v.nombre = *app;
        return v;
    }
    // The order of the list decides: with both okular and xpdf installed, okular is returned.
    for (std::string_view nombre : kVisoresConocidos)
        if (const auto ruta = sistema.BuscarPrograma(std::string(nombre))) {
            v.ruta = ruta->string();
            v.nombre = std::string(nombre);
            return v;
        }
    return v;
}

std::optional<std::string> TextoAvisoAcrobat(const TVisorPdf& visor) {
    if (visor.ruta.empty())
        return std::string(tx::SinVisor) + "\n\n" + std::string(tx::SinVisorSeguir) + "\n" +
               std::string(tx::SinVisorActualizar);
    // "6.0" goes on to the warning; the default "0.0" gives none.
    if (!visor.version.starts_with('6'))
        return std::nullopt;
    // The wording depends on whether the desktop's handler or a program found on PATH was chosen.
    return std::string(tx::VersionVisor1) + visor.version +
           std::string(visor.ruta == VisorPorDefecto ? tx::VersionVisorEscritorio
                                                     : tx::VersionVisorLector) +
           std::string(tx::VersionVisor2) + std::string(tx::VersionVisor3) +
           std::string(tx::VersionVisor4) + "\n\n" + std::string(tx::VersionVisorSeguir) + "\n" +
           std::string(tx::VersionVisorActualizar);
}

} // namespace vintara
