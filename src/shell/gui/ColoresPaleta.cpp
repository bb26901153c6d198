#include "shell/gui/ColoresPaleta.h"

#include <algorithm>
#include <cmath>

namespace vintara {
namespace {

double Luminancia(const QColor& c) {
    auto canal = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// Over a dark base, taking the tint away would only give shades of black: the colour's
// darkness darkens the base (half as much), and its hue is added to it instead.
constexpr double kOscuroSobreOscura = 0.5;
constexpr double kTonoSobreOscura = 0.6;

} // namespace

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool PaletaOscura(const QPalette& p) {
    return Luminancia(p.color(QPalette::Active, QPalette::Text)) >
           Luminancia(p.color(QPalette::Active, QPalette::Base));
}

QColor FondoSobre(const QColor& blanco, const QPalette& p) {
    const QColor base = p.color(QPalette::Active, QPalette::Base);
    const QColor texto = p.color(QPalette::Active, QPalette::Text);
    const bool oscura = PaletaOscura(p);
    const int maximo = std::max({blanco.red(), blanco.green(), blanco.blue()});
    const int minimo = std::min({blanco.red(), blanco.green(), blanco.blue()});
    auto tenir = [&](double fuerza) {
        auto canal = [&](int b, int c) {
            // Over a light base the tint is what the colour takes away from white, channel
            // by channel: over white paper it gives back the colour itself.
            const double v = oscura ? b - (255 - maximo) * kOscuroSobreOscura * fuerza +
                                          (c - minimo) * kTonoSobreOscura * fuerza
                                    : b - (255 - c) * fuerza;
            return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
        };
        return QColor(canal(base.red(), blanco.red()), canal(base.green(), blanco.green()),
                      canal(base.blue(), blanco.blue()));
    };
    // A palette whose own text is faint on its base gains nothing from being checked.
    const bool comprobar = Contraste(texto, base) >= ContrasteMinimo;
    for (int paso = 10; paso > 0; --paso) {
        const QColor c = tenir(paso / 10.0);
        if (!comprobar || Contraste(texto, c) >= ContrasteMinimo)
            return c;
    }
    return base;
}

QColor TintaSobre(const QColor& blanco, const QPalette& p) {
    const QColor base = p.color(QPalette::Active, QPalette::Base);
    const QColor texto = p.color(QPalette::Active, QPalette::Text);
    for (int paso = 0; paso <= 10; ++paso) {
        const double f = paso / 10.0;
        auto canal = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
        const QColor c(canal(blanco.red(), texto.red()), canal(blanco.green(), texto.green()),
                       canal(blanco.blue(), texto.blue()));
        if (Contraste(c, base) >= ContrasteMinimo)
            return c;
    }
    return texto;
}

} // namespace vintara
