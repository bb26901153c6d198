/*
 * Works out the bar's two edges frame by frame and the slices of its gradient, without drawing.
 * Avanzar() cycles through four phases, clamping an edge at each change so the next phase starts
 * from an exact position.
 */
#include "help/BarraMovil.h"

#include <algorithm>
#include <cmath>

namespace vintara {

ColorBGR ColorDesdeBGR(std::uint32_t bgr) {
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

TEstadoBarraMovil::TEstadoBarraMovil(int anchoPintado, int anchoPanel)
    : w_(std::max(anchoPintado, 0)), l_(anchoPanel / 3), s_(w_ / 50) {}

void TEstadoBarraMovil::Avanzar() {
    // With both widths 300, s_ is 6 and l_ is 100: on step 17 a_ reaches 102 and b_ starts at 6,
    // so the band then keeps a width of 96.
    switch (p_) {
    case 0:
        a_ += s_;
        if (a_ > l_)
            b_ += s_;
        if (a_ > w_) {
            a_ = w_;
            p_ = 1;
        }
        break;
    case 1:
        b_ += s_;
        if (b_ >= a_) {
            b_ = a_;
            p_ = 2;
        }
        break;
    case 2:
        b_ -= s_;
        if (b_ < w_ - l_)
            a_ -= s_;
        if (b_ < 1) {
            b_ = 0;
            p_ = 3;
        }
        break;
    default:
        a_ -= s_;
        if (a_ <= 0) {
            a_ = 0;
            p_ = 0;
        }
        break;
    }
}

PasoDegradado PasoDeDegradado(int izquierda, int ancho, int n, ColorBGR primero, ColorBGR ultimo) {
    auto canal = [n](int f, int l) {
        return static_cast<int>(std::lround(f + n * (l - f) / 128.0));
    };
    const int x = izquierda + static_cast<int>(std::lround(n * ancho / 128.0));
    // The extra column closes gaps left by rounding. For ancho 300 the width is 3, and slice 127
    // starts at 298, so it is cut to 2.
    int w = ancho / 128 + 1;
    w = std::min(w, izquierda + ancho - x);
    return {x,
            std::max(w, 0),
            {canal(primero.r, ultimo.r), canal(primero.g, ultimo.g), canal(primero.b, ultimo.b)}};
}

} // namespace vintara
