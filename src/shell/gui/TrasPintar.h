#pragma once
// Work that may wait until the user sees the window: run once the widget has first painted.
#include <functional>

class QWidget;

namespace vintara {

// Runs `trabajo` once, on the event loop, after `w` first paints — or after a second at most
// when it does not (hidden, minimised). Nothing runs if `w` goes first.
void TrasPrimeraPintura(QWidget* w, std::function<void()> trabajo);

} // namespace vintara
