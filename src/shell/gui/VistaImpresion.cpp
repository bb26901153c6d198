/*
 * Renders HTML into a text document and shows it in a print preview, which has the document drawn
 * through a callback.
 */
#include "shell/gui/VistaImpresion.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include "shell/gui/Avisos.h"

namespace vintara {

void ImprimirHtmlConVista(QWidget* padre, std::string_view html, const QString& nombreVista,
                          const QString& titulo, const QString& documento) {
    // pagina and impresora are declared before vista, so they outlive the dialog, whose paint
    // callback holds pagina by reference.
    QTextDocument pagina;
    pagina.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(documento);
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setObjectName(nombreVista);
    vista.setWindowTitle(titulo);
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&pagina](QPrinter* p) { pagina.print(p); });
    Avisos::Actual().Ejecutar(vista);
}

} // namespace vintara
