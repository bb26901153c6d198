#pragma once
// Field help that never takes the keyboard: a tip beside the field that was entered, shown
// without activating, gone as soon as the focus leaves that field. Keys typed at once still
// reach the field; the modal help window is for the explicit requests (buttons, F1).
#include <QFrame>
#include <QPointer>
#include <filesystem>
#include <string>

class QTextBrowser;

namespace vintara {

class TConsejoAyuda : public QFrame {
    Q_OBJECT
public:
    explicit TConsejoAyuda(QWidget* ventana);
    void Mostrar(QWidget* campo, const QString& html, int alto, int ancho);
    QWidget* Campo() const { return campo_; }
    QString Texto() const;
    // The one tip of the field's window, made when first needed.
    static TConsejoAyuda* De(QWidget* campo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Colocar();

    QTextBrowser* texto_;
    QPointer<QWidget> campo_;
};

// Shows the help folder's file beside `campo`, when that file exists.
void MostrarConsejoAyuda(QWidget* campo, const std::filesystem::path& carpetaAyuda, int alto,
                         int ancho, const std::string& fichero);

} // namespace vintara
