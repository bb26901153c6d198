#pragma once
// Arguments shared by the print and tforms commands: NAME, --draft, --telem and one option
// with a value (--out FILE or --code CODE).
#include <optional>
#include <string>
#include <vector>

namespace vintara::cli {

struct OpcionesImpresion {
    std::string nombre;
    bool borrador = false;
    bool telematico = false;
    std::optional<std::string> valor;
};

// Nothing when the arguments do not fit.
std::optional<OpcionesImpresion> LeerOpcionesImpresion(const std::vector<std::string>& args,
                                                       const std::string& opcionValor);

} // namespace vintara::cli
