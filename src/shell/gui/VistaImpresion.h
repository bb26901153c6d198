#pragma once
// A page of HTML printed through the print preview, which offers the printer dialog and
// printing to a file. The dialog goes through the dialog layer, so tests answer it.
#include <QString>
#include <string_view>

class QWidget;

namespace vintara {

// nombreVista names the dialog (tests find it by it), titulo is its caption and documento the
// name print-to-file offers ("errors" gives errors.pdf).
void ImprimirHtmlConVista(QWidget* padre, std::string_view html, const QString& nombreVista,
                          const QString& titulo, const QString& documento);

} // namespace vintara
