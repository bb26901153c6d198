/*
 * Replaces Qt's own tooltips throughout the application. A filter on qApp sees a tooltip event
 * before the widget it is meant for, reads that widget's text and shows it in a hint window that
 * is reused from one hint to the next. The window is measured, clamped to the screen and then
 * painted, so measuring and painting must use the same font.
 */
#include "help/gui/TVentanaPista.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>

namespace vintara {

namespace {

QFont FuentePista() {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    return f;
}

TGestorPistas* gestor = nullptr;

} // namespace

TVentanaPista::TVentanaPista(QWidget* padre)
    : QWidget(padre, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("VentanaPista"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(FuentePista());
}

// Right and bottom are corrected first, left and top last, so a hint larger than the desktop keeps
// its start visible. On a desktop 1920 wide from 0, a text of 100 asked at x 1900 gives a width of
// 120 and a right edge of 2019; moved back to 1919, the hint starts at 1800.
QRect TVentanaPista::Geometria(const QSize& texto, const QPoint& pos, const QRect& escritorio) {
    QRect r(pos, QSize(texto.width() + 20, texto.height() + 14));
    if (r.right() > escritorio.right())
        r.moveRight(escritorio.right());
    if (r.bottom() > escritorio.bottom())
        r.moveBottom(escritorio.bottom());
    if (r.left() < escritorio.left())
        r.moveLeft(escritorio.left());
    if (r.top() < escritorio.top())
        r.moveTop(escritorio.top());
    return r;
}

void TVentanaPista::Mostrar(const QString& texto, const QPoint& posicion) {
    texto_ = texto;
    // The leading blank is measured because paintEvent draws it too.
    const QSize necesario = fontMetrics().size(Qt::TextSingleLine, QLatin1Char(' ') + texto);
    QRect escritorio(0, 0, 1 << 20, 1 << 20);
    if (QScreen* s = QGuiApplication::screenAt(posicion))
        escritorio = s->availableGeometry();
    else if (QScreen* p = QGuiApplication::primaryScreen())
        escritorio = p->availableGeometry();
    setGeometry(Geometria(necesario, posicion, escritorio));
    show();
    raise();
    update();
}

void TVentanaPista::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.fillRect(QRect(0, 0, height() + 1, 18), palette().button());
    p.setPen(palette().color(QPalette::Text));
    p.setFont(FuentePista());
    // Drawn last: in a hint 30 high the block reaches x 30, past the text's start at 20.
    p.drawText(QRect(20, 0, width() - 20, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QLatin1Char(' ') + texto_);
}

void TGestorPistas::Instalar() {
    if (gestor)
        return;
    // Needs the QApplication to exist already, as it becomes the filter's owner.
    gestor = new TGestorPistas(qApp);
    qApp->installEventFilter(gestor);
}

TGestorPistas* TGestorPistas::Actual() {
    return gestor;
}

bool TGestorPistas::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::ToolTip: {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            break;
        const QString texto = w->toolTip();
        // Without a text the previous hint goes, and the event still ends here.
        if (texto.isEmpty()) {
            if (ventana_)
                ventana_->hide();
            return true;
        }
        // Owned by the window it was asked from, so that it goes with it.
        if (!ventana_)
            ventana_ = new TVentanaPista(w->window());
        ventana_->Mostrar(texto, static_cast<QHelpEvent*>(e)->globalPos() + QPoint(0, 20));
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // These events only hide the hint; they go on to their widget as usual.
        if (ventana_ && ventana_->isVisible())
            ventana_->hide();
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

} // namespace vintara
