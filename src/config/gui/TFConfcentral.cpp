/*
 * Offers a panel whose buttons run the outside configuration check or open the internet and
 * printing settings. The check blocks inside Comprobar but keeps processing events, so other code
 * can run before it returns. For that time the panel is disabled and comprobando_ is set, which
 * stops a second check and keeps the window from closing.
 */
#include "config/gui/TFConfcentral.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "config/ComprobarConfiguracion.h"
#include "config/TextosConfiguracion.h"
#include "config/gui/TFJava.h"
#include "server/gui/TFConexionInternet.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/IconosEstandar.h"

namespace vintara {
namespace tx = TextosConfiguracion;

// applicationDirPath needs an application object, so without one the tool's location is worked out
// from an empty folder name.
TFConfcentral::TFConfcentral(EspacioTrabajo espacio, QWidget* padre)
    : QDialog(padre), espacio_(std::move(espacio)),
      programa_(ProgramaComprobacion(QCoreApplication::instance()
                                         ? QCoreApplication::applicationDirPath().toStdString()
                                         : std::string())) {
    setObjectName(QStringLiteral("TFConfcentral"));
    setWindowTitle(QTexto(tx::CaptionPanel));
    auto boton = [&](const char* nombre, std::string_view texto, QStyle::StandardPixmap icono) {
        auto* b = new QPushButton(IconoEstandar(icono), QTexto(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumHeight(36);
        b->setIconSize(QSize(22, 22));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    comprovar_ = boton("Bcomprovar", tx::Comprovar, QStyle::SP_DialogApplyButton);
    confInt_ = boton("BConfInt", tx::ConfInternet, QStyle::SP_DriveNetIcon);
    confImp_ = boton("BConfImp", tx::ConfImpresion, QStyle::SP_FileDialogContentsView);
    cancelar_ = boton("BCancelar", tx::Sortir, QStyle::SP_DialogCloseButton);
    auto* l = new QVBoxLayout(this);
    for (QPushButton* b : {comprovar_, confInt_, confImp_})
        l->addWidget(b);
    l->addSpacing(10);
    l->addWidget(cancelar_);
    setMinimumWidth(320);

    connect(comprovar_, &QPushButton::clicked, this, &TFConfcentral::Comprobar);
    connect(confInt_, &QPushButton::clicked, this, [this] {
        // Exceptions must not travel through Qt's signal delivery, so a failure to build or run
        // the dialog ends here as a message.
        try {
            TFConexionInternet dialogo(espacio_, SistemaDeLaMaquina(), this);
            Avisos::Actual().Ejecutar(dialogo);
        } catch (const std::exception& e) {
            Avisos::Actual().Informar(this, e.what(), IconoAviso::Error);
        }
    });
    connect(confImp_, &QPushButton::clicked, this,
            [this] { MostrarConfiguracionImpresion(this, espacio_); });
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    PrepararAccesibilidad(this);
}

// The error text is kept and shown last, after the panel is enabled and the flag cleared, so
// success and failure leave the panel in the same usable state.
void TFConfcentral::Comprobar() {
    if (comprobando_)
        return;
    comprobando_ = true;
    setEnabled(false);
    std::string error;
    try {
        // The callback lets pending events through, which keeps the window painted and is also why
        // the flag is needed against re-entry.
        ComprobarConfiguracion(espacio_, programa_, [] { QApplication::processEvents(); });
    } catch (const std::exception& e) {
        error = e.what();
    }
    setEnabled(true);
    comprobando_ = false;
    if (!error.empty())
        Avisos::Actual().Informar(this, std::string(tx::PrefijoError) + error, IconoAviso::Error);
}

void TFConfcentral::closeEvent(QCloseEvent* e) {
    // The panel waits for the tool it started.
    if (comprobando_) {
        // Closing now could end the panel while Comprobar is still running on it.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace vintara
