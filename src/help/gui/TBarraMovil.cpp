/*
 * Animates and paints the moving band. Each timer tick advances estado_ and asks for a repaint,
 * and paintEvent() turns its two edges into a pair of mirrored gradients. estado_ exists only
 * between Iniciar() and Detener(); without it just the background is drawn.
 */
#include "help/gui/TBarraMovil.h"

#include <QPainter>

namespace vintara {

TBarraMovil::TBarraMovil(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("BarraMovil"));
    setMinimumHeight(16);
    timer_.setInterval(PeriodoBarraMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (estado_)
            estado_->Avanzar();
        update();
    });
}

void TBarraMovil::Iniciar() {
    // Both widths are read once, so a later resize does not affect the running animation until the
    // next Iniciar().
    estado_ = std::make_unique<TEstadoBarraMovil>(contentsRect().width(), width());
    timer_.start();
}

void TBarraMovil::Detener() {
    timer_.stop();
    estado_.reset();
    update();
}

void TBarraMovil::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    p.fillRect(r, palette().button());
    if (!estado_)
        return;
    const int b = estado_->Izquierda();
    const int w = estado_->Derecha() - b;
    if (w <= 0)
        return;
    const ColorBGR c1 = ColorDesdeBGR(ColorBarra1);
    const ColorBGR c2 = ColorDesdeBGR(ColorBarra2);
    const bool derecha = estado_->HaciaDerecha();
    const int mitad = w / 2;
    auto pintar = [&](int izq, int ancho, ColorBGR de, ColorBGR a) {
        for (int n = 0; n < 128; ++n) {
            const PasoDegradado paso = PasoDeDegradado(izq, ancho, n, de, a);
            if (paso.ancho > 0)
                p.fillRect(r.left() + paso.x, r.top(), paso.ancho, r.height(),
                           QColor(paso.color.r, paso.color.g, paso.color.b));
        }
    };
    pintar(b, mitad, derecha ? c1 : c2, derecha ? c2 : c1);
    // The second half takes the odd column: a band of 97 splits into 48 and 49. Moving right, c1
    // lies at both ends and c2 in the middle.
    pintar(b + mitad, w - mitad, derecha ? c2 : c1, derecha ? c1 : c2);
}

} // namespace vintara
