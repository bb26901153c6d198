#pragma once
// The program's icons: the desktop's icon theme first, so the program looks like the rest of
// the desktop, and the pictures bundled with it (from the SVG files in iconos/) where the
// theme has none.
#include <QIcon>
#include <QString>
#include <QStyle>
#include <initializer_list>

namespace vintara {

// The icon that stands for the standard pixmap in this program; the style's own for one
// the program does not draw.
QIcon IconoEstandar(QStyle::StandardPixmap cual);
// One of the program's icons by its bundled name ("imprimeix"): the theme's icon of the same
// meaning, else the bundled picture.
QIcon IconoPropio(const char* nombre);
// Image files of the given sizes, `patron` holding %1 where the size goes; Qt reads each
// only when a size it is the best picture for is drawn.
QIcon IconoDeTamanos(const QString& patron, std::initializer_list<int> tamanos);
// Puts the same policy under the style, so the icons Qt's own widgets ask for (the menu
// bar's extension button, a dock's title buttons, message boxes) are ours too. Before the
// first widget.
void InstalarIconosEstandar();

} // namespace vintara
