/*
 * Shows a help text in a pop-up beside a field while the keyboard stays with the field.
 * MostrarConsejoAyuda reads the text and gets the window's pop-up from De; Mostrar then fills,
 * sizes and places it. It hides when the focus goes elsewhere or its window moves, resizes, hides
 * or is deactivated.
 */
#include "help/gui/ConsejoAyuda.h"

#include <QApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help/gui/VentanasAyuda.h"

namespace vintara {
namespace fs = std::filesystem;

TConsejoAyuda::TConsejoAyuda(QWidget* ventana)
    : QFrame(ventana, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ConsejoAyuda"));
    // Taking the focus would trigger the focusChanged handler below and hide the pop-up at once.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    texto_ = new QTextBrowser(this);
    texto_->setFocusPolicy(Qt::NoFocus);
    texto_->setFrameShape(QFrame::NoFrame);
    texto_->setOpenLinks(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(texto_);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora != campo_)
            hide();
    });
    ventana->installEventFilter(this);
}

QString TConsejoAyuda::Texto() const {
    return texto_->toPlainText();
}

// One pop-up per top-level window, created on first use, owned by that window and reused for its
// other fields.
TConsejoAyuda* TConsejoAyuda::De(QWidget* campo) {
    QWidget* ventana = campo->window();
    for (QObject* h : ventana->children())
        if (auto* c = qobject_cast<TConsejoAyuda*>(h))
            return c;
    return new TConsejoAyuda(ventana);
}

void TConsejoAyuda::Mostrar(QWidget* campo, const QString& html, int alto, int ancho) {
    campo_ = campo;
    texto_->setHtml(html);
    // Must come before Colocar, which works from size().
    resize(ancho, alto);
    Colocar();
    show();
    raise();
}

void TConsejoAyuda::Colocar() {
    if (!campo_)
        return;
    // Right of the field when it fits, under it otherwise, always on the field's screen.
    const QRect c(campo_->mapToGlobal(QPoint(0, 0)), campo_->size());
    QRect escritorio(0, 0, 1 << 20, 1 << 20);
    if (QScreen* s = campo_->screen())
        escritorio = s->availableGeometry();
    // On a screen ending at x = 1919, a field ending at 1799 puts a 300-wide pop-up at 1807 to
    // 2106, so it goes under the field instead.
    QRect r(QPoint(c.right() + 8, c.top()), size());
    if (r.right() > escritorio.right())
        r.moveTopLeft(QPoint(c.left(), c.bottom() + 4));
    if (r.bottom() > escritorio.bottom())
        r.moveBottom(c.top() - 4);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a pop-up wider than the screen starts at its left edge.
    r.moveLeft(std::clamp(r.left(), escritorio.left(),
                          std::max(escritorio.left(), escritorio.right() - r.width())));
    move(r.topLeft());
}

bool TConsejoAyuda::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                          e->type() == QEvent::Hide || e->type() == QEvent::WindowDeactivate))
        hide();
    return QFrame::eventFilter(o, e);
}

void MostrarConsejoAyuda(QWidget* campo, const fs::path& carpetaAyuda, int alto, int ancho,
                         const std::string& fichero) {
    const QString html = LeerTextoAyuda(carpetaAyuda, fichero);
    if (!html.isNull())
        TConsejoAyuda::De(campo)->Mostrar(campo, html, alto, ancho);
}

} // namespace vintara
