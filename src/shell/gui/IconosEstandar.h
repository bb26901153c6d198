#pragma once
// The program's own icons, drawn from its bundled resources: no icon theme is looked up and
// each picture is decoded only when it is first drawn, so building windows (the hidden ones
// of the start-up too) costs no image reading. The sources are the SVG files in iconos/.
#include <QIcon>
#include <QStringList>
#include <QStyle>
#include <functional>

namespace vintara {

// The icon that stands for the standard pixmap in this program; the style's own for one
// the program does not draw.
QIcon IconoEstandar(QStyle::StandardPixmap cual);
// One of the bundled pictures by name ("imprimeix"), in every size it is drawn in.
QIcon IconoPropio(const char* nombre);
// An icon over the given image files of different sizes; each is read the first time a
// size it is the best picture for is drawn.
QIcon IconoDiferido(QStringList ficheros);
// Puts the same policy under the style, so the icons Qt's own widgets ask for (the menu
// bar's extension button, a dock's title buttons, message boxes) are ours or read when drawn.
// Before the first widget.
void InstalarIconosEstandar();

} // namespace vintara
