/*
 * Paints a tool bar's background by letting the base style draw a short strip into a pixmap and
 * tiling that along the bar. Other controls go straight to the base style.
 */
#include "shell/gui/EstiloBarras.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolBar>

namespace vintara {
namespace {

// Wide enough for a line to have two distinct ends (a style may treat a one-pixel line as
// a point).
constexpr int kTira = 8;

} // namespace

EstiloBarras::EstiloBarras(QStyle* base) : QProxyStyle(base) {}

void EstiloBarras::drawControl(ControlElement elemento, const QStyleOption* opcion,
                               QPainter* pintor, const QWidget* widget) const {
    const auto* barra = qstyleoption_cast<const QStyleOptionToolBar*>(opcion);
    const QRect r = opcion ? opcion->rect : QRect();
    // A bar no longer than the strip gains nothing from tiling, so it is drawn directly.
    if (elemento != CE_ToolBar || !barra || r.width() <= kTira || r.height() <= kTira) {
        QProxyStyle::drawControl(elemento, opcion, pintor, widget);
        return;
    }
    const bool horizontal = barra->state & State_Horizontal;
    QStyleOptionToolBar tira(*barra);
    // A horizontal 800x30 bar gives an 8x30 strip, a vertical 30x600 one a 30x8 strip.
    tira.rect = horizontal ? QRect(0, 0, kTira, r.height()) : QRect(0, 0, r.width(), kTira);
    const qreal escala = pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
    // At a scale of 1.5 an 8x30 strip holds 12x45 real pixels.
    QPixmap imagen(tira.rect.size() * escala);
    imagen.setDevicePixelRatio(escala);
    imagen.fill(Qt::transparent);
    {
        // This painter must end before the pixmap is drawn below, hence the block.
        QPainter p(&imagen);
        QProxyStyle::drawControl(elemento, &tira, &p, widget);
    }
    pintor->drawTiledPixmap(r, imagen);
}

void InstalarEstiloBarras() {
    QApplication::setStyle(new EstiloBarras(QApplication::style()));
}

} // namespace vintara
