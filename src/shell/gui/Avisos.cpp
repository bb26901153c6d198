/*
 * Sends messages, dialogs, file choosers and links through one replaceable object, which callers
 * fetch with Actual(). Informar and Preguntar prepare the text and end in the virtual Mensaje, so
 * a substitute gets their boxes without overriding them. The screen implementation runs modal Qt
 * boxes and returns once the user has answered. AbrirUrl returns no result: its failure comes back
 * through a callback that shows a warning, again by way of Actual().
 */
#include "shell/gui/Avisos.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "shell/gui/AbrirExterno.h"

namespace vintara {

namespace {
// Not owned: nothing here deletes it, so whoever installs an object must restore nullptr before
// that object dies.
Avisos* instalado = nullptr;
} // namespace

QString QTexto(std::string_view texto) {
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

Avisos& Avisos::Actual() {
    // Built on the first call and kept until the program ends, so there is an implementation even
    // when none was installed.
    static AvisosPantalla pantalla;
    return instalado ? *instalado : pantalla;
}

void Avisos::Instalar(Avisos* avisos) {
    instalado = avisos;
}

namespace {

// Several texts break their lines with a lone CR, which a message box does not show as a
// break: "Formulari No Generat" and its cause would read as one word.
QString TextoAviso(std::string_view texto) {
    QString t = QTexto(texto);
    // "a\rb" becomes "a\nb", while "a\r\nb" stays as it is. A CR at the very end counts as lone,
    // and testing for the end first keeps t[i + 1] within the string.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == QLatin1Char('\r') && (i + 1 == t.size() || t[i + 1] != QLatin1Char('\n')))
            t[i] = QLatin1Char('\n');
    return t;
}

} // namespace

void Avisos::Informar(QWidget* padre, std::string_view texto, IconoAviso icono) {
    Mensaje(padre, TextoAviso(texto), icono, BotonesAviso::Ok);
}

bool Avisos::Preguntar(QWidget* padre, std::string_view texto, IconoAviso icono,
                       bool noPorDefecto) {
    // Any answer other than Si, a dismissed box included, comes out as false.
    return Mensaje(padre, TextoAviso(texto), icono,
                   noPorDefecto ? BotonesAviso::SiNoPorDefectoNo : BotonesAviso::SiNo) ==
           RespuestaAviso::Si;
}

RespuestaAviso AvisosPantalla::Mensaje(QWidget* padre, const QString& texto, IconoAviso icono,
                                       BotonesAviso botones) {
    QMessageBox caja(padre);
    caja.setWindowTitle(QApplication::applicationDisplayName());
    caja.setText(texto);
    switch (icono) {
    case IconoAviso::Informacion:
        caja.setIcon(QMessageBox::Information);
        break;
    case IconoAviso::Advertencia:
        caja.setIcon(QMessageBox::Warning);
        break;
    case IconoAviso::Error:
        caja.setIcon(QMessageBox::Critical);
        break;
    case IconoAviso::Pregunta:
        caja.setIcon(QMessageBox::Question);
        break;
    }
    switch (botones) {
    case BotonesAviso::Ok:
        caja.addButton(QStringLiteral("D'acord"), QMessageBox::AcceptRole);
        caja.exec();
        return RespuestaAviso::Ok;
    case BotonesAviso::SiNo:
    case BotonesAviso::SiNoPorDefectoNo: {
        QAbstractButton* si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        QPushButton* no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        if (botones == BotonesAviso::SiNoPorDefectoNo)
            caja.setDefaultButton(no);
        caja.exec();
        // The buttons are custom ones, so exec() gives no standard button code to test; the
        // pressed button is compared by pointer instead. Whatever is not Yes counts as No.
        return caja.clickedButton() == si ? RespuestaAviso::Si : RespuestaAviso::No;
    }
    case BotonesAviso::OkCancelar: {
        QAbstractButton* ok = caja.addButton(QStringLiteral("D'acord"), QMessageBox::AcceptRole);
        caja.addButton(QStringLiteral("Cancel·la"), QMessageBox::RejectRole);
        caja.exec();
        return caja.clickedButton() == ok ? RespuestaAviso::Ok : RespuestaAviso::Cancelar;
    }
    }
    // Reached only with a value outside the enumeration, since each case above returns.
    return RespuestaAviso::Cancelar;
}

int AvisosPantalla::Ejecutar(QDialog& dialogo) {
    return dialogo.exec();
}

QStringList AvisosPantalla::AbrirFicheros(QWidget* padre, const QString& titulo,
                                          const QString& carpeta, const QString& filtro) {
    return QFileDialog::getOpenFileNames(padre, titulo, carpeta, filtro);
}

QString AvisosPantalla::GuardarFichero(QWidget* padre, const QString& titulo,
                                       const QString& inicial) {
    return QFileDialog::getSaveFileName(padre, titulo, inicial);
}

QString AvisosPantalla::ElegirCarpeta(QWidget* padre, const QString& titulo,
                                      const QString& inicial) {
    return QFileDialog::getExistingDirectory(padre, titulo, inicial);
}

void AvisosPantalla::AbrirUrl(const QUrl& url) {
    // xdg-open tells whether a program took the address; Qt's opener only whether it started.
    AbrirConPrograma(url, QStandardPaths::findExecutable(QStringLiteral("xdg-open")), [url] {
        // The lambda keeps its own copy of the address and looks up Actual() when it runs, so the
        // warning goes to the implementation installed at that moment. No parent is handed to
        // AbrirUrl, hence the active window.
        Avisos::Actual().Mensaje(QApplication::activeWindow(), TextoSinPrograma(url),
                                 IconoAviso::Advertencia, BotonesAviso::Ok);
    });
}

} // namespace vintara
