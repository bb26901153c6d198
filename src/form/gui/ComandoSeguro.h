#pragma once
// Runs the work of a widget's event: a failure of the core (an unreadable amount, damaged
// data) becomes one error box instead of escaping into the event loop, which would end the
// program. Every slot of the document windows and entry dialogs that reaches the core goes
// through here.
#include <exception>
#include <filesystem>
#include <string>

#include "shell/gui/Avisos.h"

namespace vintara {

// What the user reads for a failure: a bare message code ("1001") becomes its catalogue
// text; any other text is shown as it is.
std::string TextoDeFallo(const std::exception& e, const std::filesystem::path& raiz);
// For a failure that carries no text at all.
inline constexpr std::string_view TextoFalloInesperado =
    "S'ha produït un error inesperat. L'operació no s'ha completat i les dades no s'han "
    "modificat.";

template <typename F> bool ComandoSeguro(QWidget* padre, const std::filesystem::path& raiz, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(padre, TextoDeFallo(e, raiz), IconoAviso::Error);
    } catch (...) {
        Avisos::Actual().Informar(padre, TextoFalloInesperado, IconoAviso::Error);
    }
    return false;
}

} // namespace vintara
