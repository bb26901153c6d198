#pragma once
// Runs the work of a widget's event: a failure of the core (an unreadable amount, damaged
// data) becomes one error box instead of escaping into the event loop, which would end the
// program.
#include <exception>

#include "shell/gui/Avisos.h"

namespace vintara {

template <typename F> void ComandoSeguro(QWidget* padre, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(padre, e.what(), IconoAviso::Error);
    }
}

} // namespace vintara
