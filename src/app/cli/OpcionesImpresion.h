#pragma once
// Arguments shared by the print and tforms commands: NAME, --draft, --paper/--telematic (the
// submission mode; otherwise decided as the window decides it) and one option with a value
// (--out FILE or --code CODE).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vintara::cli {

struct OpcionesImpresion {
    std::string nombre;
    bool borrador = false;
    std::optional<bool> telematico;
    std::optional<std::string> valor;
};

// Nothing when the arguments do not fit.
std::optional<OpcionesImpresion> LeerOpcionesImpresion(const std::vector<std::string>& args,
                                                       const std::string& opcionValor);

// The submission mode: the one given, else the window's decision for the document.
bool ModoImpresion(const OpcionesImpresion& o, const std::filesystem::path& raiz,
                   const std::filesystem::path& fichero);

} // namespace vintara::cli
