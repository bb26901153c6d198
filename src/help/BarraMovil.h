#pragma once
// The moving bar's frame rule: a band that grows and moves right, shrinks into the right
// edge, grows back leftwards and shrinks into the left edge, with its gradient reversed
// while it moves left. Pure state, so the widget only paints it.
#include <cstdint>

namespace vintara {

struct ColorBGR {
    int r, g, b;
};
// Colour values in blue-green-red order (0x00BBGGRR).
ColorBGR ColorDesdeBGR(std::uint32_t bgr);

inline constexpr std::uint32_t ColorBarra1 = 16711680; // pure blue
inline constexpr std::uint32_t ColorBarra2 = 15780518; // light blue (166, 202, 240)
inline constexpr int PeriodoBarraMs = 25;

class TEstadoBarraMovil {
public:
    // Painted area W x H; band length one third of the panel's width.
    TEstadoBarraMovil(int anchoPintado, int anchoPanel);
    void Avanzar();
    int Izquierda() const { return b_; }
    int Derecha() const { return a_; }
    int Fase() const { return p_; }
    int Paso() const { return s_; }
    int Longitud() const { return l_; }
    bool HaciaDerecha() const { return p_ < 2; }

private:
    int w_, l_, s_;
    int a_ = 0, b_ = 0, p_ = 0;
};

// One of the 128 steps of a gradient over [izquierda, izquierda + ancho): its first column,
// its width (clipped at the end) and colour.
struct PasoDegradado {
    int x, ancho;
    ColorBGR color;
};
PasoDegradado PasoDeDegradado(int izquierda, int ancho, int n, ColorBGR primero, ColorBGR ultimo);

} // namespace vintara
