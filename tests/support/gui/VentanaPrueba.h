#pragma once
// Document windows as the Qt tests open them: a justification of the sample project
// IND12-0001 saved in the workspace, shown in the main window with the submission mode
// answered locally instead of by the server.
#include <QList>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>

class QAbstractItemView;
class QWidget;
class QDialog;

namespace vintara {
class EspacioTrabajo;
class TFPrincipal;
class TFPIC;
} // namespace vintara

namespace vintara::test {

// The document's path; nif, when given, fills the applicant's NIF.
std::filesystem::path CrearJustificacionPrueba(const vintara::EspacioTrabajo& espacio,
                                               const std::string& nombre,
                                               const std::string& nif = "");

// The same with `facturas` invoices on every budget line of every participant: a large,
// valid document (a few megabytes per thousand invoices).
std::filesystem::path CrearJustificacionGrande(const vintara::EspacioTrabajo& espacio,
                                               const std::string& nombre, int facturas);

// Null when the window refuses to open the document.
vintara::TFPIC* AbrirVentanaPrueba(vintara::TFPrincipal& principal, const std::string& nombre,
                                   bool telematico = false);

// An invoice-dialog answer: fills a valid invoice `numero` with the given imputed amount and
// imputed VAT and accepts it (add mode stays open, so it is then closed).
std::function<int(QDialog&)> RespuestaFactura(const QString& numero, const QString& imputat,
                                              const QString& ivaImputat);

// The text a table shows in a cell, whether its cells are items or a model's.
QString TextoCelda(const QAbstractItemView* tabla, int fila, int columna);
int FilasTabla(const QAbstractItemView* tabla);

// Drags the files (a plain text when there are none) onto the widget's middle and drops them
// there, as the window system delivers it; false when the widget refused them.
bool Soltar(QWidget* destino, const QList<QUrl>& ficheros);

} // namespace vintara::test
