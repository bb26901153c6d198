#pragma once
// Arguments shared by the print and tforms commands: NAME, --draft, --paper/--telematic (the
// submission mode; otherwise decided as the window decides it) and one option with a value
// (--out FILE or --code CODE).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/Comandos.h"
#include "app/cli/ModoPresentacion.h"

namespace vintara::cli {

struct OpcionesImpresion {
    std::string nombre;
    bool borrador = false;
    std::optional<bool> telematico;
    std::optional<std::string> valor;
};

inline constexpr OpcionCli kOpcionBorrador{"--draft", "",
                                           "Imprimeix un esborrany en lloc de l'imprès definitiu."};

// The usage of such a command, its option with a value among the shared ones.
UsoCli UsoImpresion(std::string_view nombre, std::string_view sinopsis,
                    std::string_view descripcion, OpcionCli opcionValor);
OpcionesImpresion LeerOpcionesImpresion(const Contexto& ctx, std::string_view opcionValor);

// The submission mode: the one given, else the window's decision for the document.
bool ModoImpresion(const OpcionesImpresion& o, const std::filesystem::path& raiz,
                   const std::filesystem::path& fichero);

} // namespace vintara::cli
