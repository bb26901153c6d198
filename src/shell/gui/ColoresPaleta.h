#pragma once
// The program's own colours (the forms' cream and lavender fields, the cream rows of its
// lists, the red of a refused cell) over the desktop's palette. They were chosen for white
// paper: over a light palette they look as they always did, over a dark one they become
// dark shades of the same hue, and the palette's text on them stays readable either way.
#include <QColor>
#include <QPalette>

namespace vintara {

// The contrast ratio between two colours as readability guidelines measure it: 1 (none) to
// 21 (black on white); text wants at least 4.5.
double Contraste(const QColor& a, const QColor& b);
inline constexpr double ContrasteMinimo = 4.5;

// Whether the palette draws light text on a dark base.
bool PaletaOscura(const QPalette& p);

// `blanco` is what the colour looks like over white; the result is the same tint over the
// palette's base (the base itself for white), never closer to the palette's text than
// ContrasteMinimo allows.
QColor FondoSobre(const QColor& blanco, const QPalette& p);

// Text in `blanco`'s colour (as chosen for white paper) over the palette's base: the colour
// itself when it reads there, else drawn towards the palette's text until it does.
QColor TintaSobre(const QColor& blanco, const QPalette& p);

} // namespace vintara
