#pragma once
#include <functional>
// Help and information windows: rich-text help, HTML help, about box, the two notices (one
// instance each for the whole run) and the wait window.
#include <QDialog>
#include <filesystem>
#include <string>

class QTextBrowser;

namespace vintara {

class TArranque;
class TFPrincipal;

// A modal text window with one "&Accepta" button; Enter, Escape or space in the text close it.
class TFTextoInformativo : public QDialog {
    Q_OBJECT
public:
    explicit TFTextoInformativo(const QString& titulo, QWidget* padre = nullptr);
    QTextBrowser* Texto() const { return texto_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QTextBrowser* texto_;
};

// The help folder's file of that name (LeerFicheroAyuda); a null text when it cannot be read
// or is empty.
QString LeerTextoAyuda(const std::filesystem::path& carpetaAyuda, const std::string& fichero);

// Rich-text help: the help folder's file, shown modally at the caller's size.
void MostrarAyudaTexto(QWidget* padre, const std::filesystem::path& carpetaAyuda, int alto,
                       int ancho, const std::string& fichero);

// The important-information notice: rebuilt each time it is shown, three paragraphs for an
// electronically submitted project and five otherwise, each after an empty one, in red.
void PrepararInformacionImportante(TFTextoInformativo& ventana, bool telematica);

// Start-up action: creates the privacy and important-information notices hidden and installs
// the help menu's windows (Funcajuda, Acercade) and the notice on the main window.
void RegistrarVentanasAyuda(TArranque& arranque);

// Wait window: disables the main window and shows the message with the moving bar without
// blocking; OcultarEspera closes it and enables the main window again. With cancelar, the
// window has a "Cancel·lar" button that calls it.
void MostrarEspera(TFPrincipal& principal, const QString& mensaje,
                   std::function<void()> cancelar = {});
void OcultarEspera(TFPrincipal& principal);

} // namespace vintara
