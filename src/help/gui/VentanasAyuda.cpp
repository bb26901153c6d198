/*
 * Builds the application's text windows and the window shown during a wait. At start-up, factories
 * for the two notices and the handlers that open the windows are registered on the main window; a
 * handler gets or builds its window and hands it to Avisos to run. The wait window is shown
 * without blocking, and the functions that show and hide it share no variable, only its object
 * name under the main window.
 */
#include "help/gui/VentanasAyuda.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help/LecturaAyuda.h"
#include "help/TextosAyuda.h"
#include "help/gui/TBarraMovil.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/ColoresPaleta.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TVentanaDocumento.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace fs = std::filesystem;
namespace tx = TextosAyuda;

namespace {

// False also when no document is active, so the notice and the help then take their paper version.
bool Telematica(TFPrincipal& p) {
    TVentanaDocumento* v = p.VentanaActiva();
    return v && v->Telematica();
}

// Null if the window is of another type. The handlers use the result unchecked, so a name passed
// here must be registered below as a TFTextoInformativo.
TFTextoInformativo* Unica(TFPrincipal& p, const char* nombre) {
    return qobject_cast<TFTextoInformativo*>(p.VentanaUnica(QString::fromLatin1(nombre)));
}

} // namespace

QString LeerTextoAyuda(const fs::path& carpetaAyuda, const std::string& fichero) {
    const auto texto = LeerFicheroAyuda(carpetaAyuda, fichero);
    return texto && !texto->empty() ? QTexto(*texto) : QString();
}

TFTextoInformativo::TFTextoInformativo(const QString& titulo, QWidget* padre) : QDialog(padre) {
    setWindowTitle(titulo);
    texto_ = new QTextBrowser(this);
    texto_->setOpenExternalLinks(false);
    // A click leaves the page where it is and only emits anchorClicked, which passes the address
    // on to Avisos.
    texto_->setOpenLinks(false);
    connect(texto_, &QTextBrowser::anchorClicked, this,
            [](const QUrl& u) { Avisos::Actual().AbrirUrl(u); });
    texto_->installEventFilter(this);
    auto* aceptar = new QPushButton(QStringLiteral("&Accepta"), this);
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto_, 1);
    l->addLayout(botones);
    PrepararAccesibilidad(this);
}

// The browser would take some of these keys itself, Space to scroll for instance, so they are
// caught before it sees them. Escape typed in the text therefore accepts the dialog instead of
// rejecting it.
bool TFTextoInformativo::eventFilter(QObject* o, QEvent* e) {
    if (o == texto_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape ||
            k == Qt::Key_Space) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void MostrarAyudaTexto(QWidget* padre, const fs::path& carpetaAyuda, int alto, int ancho,
                       const std::string& fichero) {
    TFTextoInformativo v(QTexto(tx::CaptionAyuda), padre);
    v.setWindowFlag(Qt::WindowStaysOnTopHint);
    v.Texto()->setHtml(LeerTextoAyuda(carpetaAyuda, fichero));
    v.resize(ancho, alto);
    // Centred by midpoints: a 600 by 400 window on an area of 1920 by 1040 at the origin goes to x
    // 959 - 299 = 660 and y 519 - 199 = 320.
    if (QScreen* s = QApplication::primaryScreen())
        v.move(s->availableGeometry().center() - v.rect().center());
    Avisos::Actual().Ejecutar(v);
}

// The window is kept between showings, so its whole text is replaced, and the red is worked out
// again from the current palette.
void PrepararInformacionImportante(TFTextoInformativo& ventana, bool telematica) {
    QString html;
    // Red, kept readable on the window's base (light or dark).
    const QString rojo = TintaSobre(QColor(255, 0, 0), ventana.Texto()->palette()).name();
    auto anadir = [&](std::string_view parrafo) {
        html += QStringLiteral("<p>&nbsp;</p><p style=\"color:") + rojo + QStringLiteral("\">") +
                QTexto(parrafo).toHtmlEscaped() + QStringLiteral("</p>");
    };
    if (telematica)
        for (auto p : tx::InformacionTelematica)
            anadir(p);
    else
        for (auto p : tx::InformacionPapel)
            anadir(p);
    ventana.Texto()->clear();
    ventana.Texto()->setHtml(html);
}

void RegistrarVentanasAyuda(TArranque& arranque) {
    arranque.Registrar(OrdenArranque::VentanasUnicas, "avisos", [](TFPrincipal& p) {
        // Made when first shown: a text window costs the start-up time for nothing until then.
        p.PonerVentanaUnica(QStringLiteral("Privacidad"), [](TFPrincipal& principal) {
            auto* privacidad = new TFTextoInformativo(QTexto(tx::CaptionPrivacidad), &principal);
            // This text is fixed, so it is set once here; the other notice depends on the active
            // document and is filled by its handler.
            privacidad->Texto()->setHtml(QStringLiteral("<p align=\"justify\">") +
                                         QTexto(tx::Privacidad).toHtmlEscaped() +
                                         QStringLiteral("</p>"));
            privacidad->resize(520, 300);
            return privacidad;
        });
        p.PonerVentanaUnica(QStringLiteral("InformacionImportante"), [](TFPrincipal& principal) {
            auto* info = new TFTextoInformativo(QTexto(tx::CaptionInformacion), &principal);
            info->resize(600, 540);
            return info;
        });

        // The handlers keep this pointer after the function has returned, so the main window must
        // outlive them.
        TFPrincipal* principal = &p;
        p.PonerManejador(QStringLiteral("Privacidad"), [principal] {
            Avisos::Actual().Ejecutar(*Unica(*principal, "Privacidad"));
        });
        p.PonerManejador(QStringLiteral("InformacionImportante"), [principal] {
            TFTextoInformativo* v = Unica(*principal, "InformacionImportante");
            PrepararInformacionImportante(*v, Telematica(*principal));
            Avisos::Actual().Ejecutar(*v);
        });
        p.PonerManejador(QStringLiteral("Acercade"), [principal] {
            TFTextoInformativo v(QTexto(tx::CaptionAcercaDe), principal);
            v.Texto()->setHtml(QStringLiteral("<h2>Vintara ") +
                               QTexto(IdentidadAplicacion::VersionPrograma) +
                               QStringLiteral("</h2><p><b>") +
                               QTexto(tx::AcercaDe).toHtmlEscaped() + QStringLiteral("</b></p>"));
            v.resize(420, 240);
            Avisos::Actual().Ejecutar(v);
        });
        p.PonerManejador(QStringLiteral("Funcajuda"), [principal] {
            // Not owned by the main window: it has its own entry in the task bar.
            TFTextoInformativo v(QTexto(tx::CaptionAyudaHtml));
            const auto carpeta = principal->Espacio().Carpeta(IdentidadAplicacion::CarpetaAyuda);
            const auto fichero =
                Telematica(*principal) ? tx::FicheroAyudaTelematica : tx::FicheroAyudaPapel;
            // Set before the HTML, so that files it names by relative path are found in the help
            // folder while it loads.
            v.Texto()->setSearchPaths({QString::fromStdString(carpeta.string())});
            v.Texto()->setHtml(LeerTextoAyuda(carpeta, std::string(fichero)));
            v.resize(760, 620);
            Avisos::Actual().Ejecutar(v);
        });
    });
}

void MostrarEspera(TFPrincipal& principal, const QString& mensaje, std::function<void()> cancelar) {
    // Removes an earlier wait window, so that there is at most one to find by name.
    OcultarEspera(principal);
    auto* w =
        new QWidget(&principal, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w->setObjectName(QStringLiteral("Espera"));
    w->setFixedSize(350, 66);
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto* etiqueta = new QLabel(mensaje.isEmpty() ? QTexto(tx::EsperaDefecto) : mensaje, w);
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    etiqueta->setFont(f);
    etiqueta->setAlignment(Qt::AlignCenter);
    auto* barra = new TBarraMovil(w);
    barra->setFixedHeight(18);
    auto* l = new QVBoxLayout(w);
    l->addWidget(etiqueta);
    l->addWidget(barra);
    if (cancelar) {
        auto* b = new QPushButton(QStringLiteral("Cancel·lar"), w);
        b->setObjectName(QStringLiteral("CancelarEspera"));
        QObject::connect(b, &QPushButton::clicked, w, [b, cancelar] {
            // Disabled before the call, so a second click cannot ask again. The window stays up
            // until OcultarEspera is called.
            b->setEnabled(false);
            cancelar();
        });
        l->addWidget(b, 0, Qt::AlignCenter);
        w->setFixedSize(350, 100);
    }
    w->move(principal.geometry().center() - w->rect().center());
    principal.setEnabled(false);
    // Disabling the main window also disables its child windows, this one included. Being a window
    // itself it can be enabled again, but only after that call, or the cancel button would not
    // respond.
    w->setEnabled(true);
    w->show();
    barra->Iniciar();
}

// With no wait window up, this just enables the main window.
void OcultarEspera(TFPrincipal& principal) {
    if (auto* w =
            principal.findChild<QWidget*>(QStringLiteral("Espera"), Qt::FindDirectChildrenOnly)) {
        if (auto* b = w->findChild<TBarraMovil*>())
            b->Detener();
        w->close();
        // With WA_DeleteOnClose, close only queues the deletion. Deleting here removes the window
        // at once, so a MostrarEspera that follows does not leave two with the same name.
        delete w;
    }
    principal.setEnabled(true);
}

} // namespace vintara
