/*
 * Connects a print job to the desktop through callbacks that choose the PDF viewer, find Java,
 * open the finished PDF and tell the user where it lies. The workspace setting decides first
 * between the built-in preview and a detected desktop viewer, and the opening callback tells the
 * possible answers apart by comparing viewer names. Whenever the desktop offers no usable viewer,
 * the choice falls back to the preview.
 */
#include "config/gui/EntornoVisor.h"

#include <QProcess>
#include <QUrl>

#include "config/DetectarJava.h"
#include "config/TextosConfiguracion.h"
#include "config/gui/TFAcrobat.h"
#include "config/gui/TFJava.h"
#include "printing/gui/TFVistaPdf.h"
#include "server/TConfiguracion.h"
#include "shell/gui/Avisos.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace tx = TextosConfiguracion;

// Reads the settings on every call, so a change made between two prints takes effect. Only the
// exact value "S" chooses the desktop viewer.
bool VisorEscritorioElegido(const EspacioTrabajo& espacio) {
    const std::filesystem::path conf = espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion);
    std::error_code ec;
    if (!std::filesystem::exists(conf, ec))
        return false;
    try {
        return TConfiguracion::Leer(conf).Valor("visor", "escriptori") == "S";
    } catch (const std::exception&) {
        return false; // unreadable settings: the preview, which needs nothing installed
    }
}

void PonerDeteccionesImpresion(TEntornoImpresion& e, QWidget* padre, const EspacioTrabajo& espacio,
                               const TSistema& sistema) {
    // The workspace is copied into the callback, but sistema and padre are not, so both must
    // outlive e.
    e.avisoVisor = [padre, espacio, &sistema]() -> TAvisoVisor {
        if (!VisorEscritorioElegido(espacio))
            return {std::string(VisorIntern), DecisionVisor::Continuar};
        TAvisoVisor r = AvisoAcrobat(
            padre, sistema, [padre, espacio] { MostrarConfiguracionImpresion(padre, espacio); });
        // Without a desktop viewer the PDF is still made, and shown in the preview.
        if (r.visor.empty() && r.decision == DecisionVisor::Volver)
            return {std::string(VisorIntern), DecisionVisor::Continuar};
        // A warning answered with "go back" while a viewer was found passes through unchanged;
        // only the case without a viewer becomes "continue".
        return r;
    };
    e.detectarJava = [espacio, &sistema] { return DetectarJava(sistema, espacio); };
    e.abrirPdf = [padre](const std::string& visor, const std::filesystem::path& pdf) {
        const QString ruta = QString::fromStdString(pdf.string());
        if (visor == VisorPorDefecto) {
            Avisos::Actual().AbrirUrl(QUrl::fromLocalFile(ruta));
            return true;
        }
        // A viewer that cannot be started falls through to the preview. The path travels as one
        // list element, so spaces in it need no quoting.
        if (visor != VisorIntern && QProcess::startDetached(QString::fromStdString(visor), {ruta}))
            return true;
        return TFVistaPdf::Mostrar(padre, pdf) != nullptr;
    };
    e.pdfSinAbrir = [padre](const std::filesystem::path& pdf) { AvisarPdfSinAbrir(padre, pdf); };
}

void AvisarPdfSinAbrir(QWidget* padre, const std::filesystem::path& pdf) {
    const std::string texto = std::string(tx::PdfSinAbrir1) + "\n\n" + pdf.string() + "\n\n" +
                              std::string(tx::PdfSinAbrir2);
    if (Avisos::Actual().Preguntar(padre, texto, IconoAviso::Informacion))
        Avisos::Actual().AbrirUrl(
            QUrl::fromLocalFile(QString::fromStdString(pdf.parent_path().string())));
}

} // namespace vintara
