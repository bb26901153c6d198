#pragma once
// The "Finestra" menu's document list and the tiling and cycling of the document windows.
#include <QList>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace vintara {

class TFPrincipal;
class TVentanaDocumento;

// Adds the cycling commands (the desktop's Ctrl+Tab and Ctrl+Shift+Tab over every open
// document, in the order they were opened) and the list of open documents, rebuilt each
// time the menu opens, the active one checked.
void CompletarMenuFinestra(TFPrincipal& principal, QMenu* menu);

// Tiles every document window, minimised ones restored, as rows (horizontal) or columns;
// when the windows cannot be that small they go in a grid that the area scrolls, so that
// none is ever covered by another.
void Mosaico(QMdiArea* area, bool horizontal);

// Restores and activates the document's window.
void TraerAlFrente(TFPrincipal& principal, TVentanaDocumento& ventana);

} // namespace vintara
