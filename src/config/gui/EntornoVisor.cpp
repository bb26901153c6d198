/*
 * Connects printing to the desktop by filling the callbacks of a TEntornoImpresion. They run
 * later, during a print, so padre and sistema must outlive the environment, while the workspace is
 * copied into the callbacks that use it.
 */
#include "config/gui/EntornoVisor.h"

#include <QProcess>
#include <QUrl>

#include "config/DetectarJava.h"
#include "config/TextosConfiguracion.h"
#include "config/gui/TFAcrobat.h"
#include "config/gui/TFJava.h"
#include "shell/gui/Avisos.h"

namespace vintara {
namespace tx = TextosConfiguracion;

void PonerDeteccionesImpresion(TEntornoImpresion& e, QWidget* padre, const EspacioTrabajo& espacio,
                               const TSistema& sistema) {
    e.avisoVisor = [padre, espacio, &sistema] {
        return AvisoAcrobat(padre, sistema,
                            [padre, espacio] { MostrarConfiguracionImpresion(padre, espacio); });
    };
    e.detectarJava = [espacio, &sistema] { return DetectarJava(sistema, espacio); };
    e.abrirPdf = [](const std::string& visor, const std::filesystem::path& pdf) {
        const QString ruta = QString::fromStdString(pdf.string());
        // The desktop's own viewer is opened through its URL handler and counted as opened without
        // checking; a named program reports whether its process started.
        if (visor == VisorPorDefecto) {
            Avisos::Actual().AbrirUrl(QUrl::fromLocalFile(ruta));
            return true;
        }
        return QProcess::startDetached(QString::fromStdString(visor), {ruta});
    };
    e.pdfSinAbrir = [padre](const std::filesystem::path& pdf) { AvisarPdfSinAbrir(padre, pdf); };
}

void AvisarPdfSinAbrir(QWidget* padre, const std::filesystem::path& pdf) {
    const std::string texto = std::string(tx::PdfSinAbrir1) + "\n\n" + pdf.string() + "\n\n" +
                              std::string(tx::PdfSinAbrir2);
    // The folder is opened only if the user agrees; the PDF itself is not opened again.
    if (Avisos::Actual().Preguntar(padre, texto, IconoAviso::Informacion))
        Avisos::Actual().AbrirUrl(
            QUrl::fromLocalFile(QString::fromStdString(pdf.parent_path().string())));
}

} // namespace vintara
