// help [COMMAND]: the program's help, or one command's, on standard output.
#include <ostream>

#include "app/cli/Comandos.h"

namespace vintara::cli {
namespace {

// With no argument it prints the general help, without each command's own; otherwise the name must
// match a registered command exactly.
int Ayuda(Contexto& ctx) {
    const auto comandos = ComandosRegistrados();
    if (ctx.args.empty()) {
        std::vector<const UsoCli*> usos;
        for (const auto& c : comandos)
            usos.push_back(c.uso);
        ctx.out << TextoAyudaGeneral(usos, false);
        return kExito;
    }
    for (const auto& c : comandos)
        if (c.uso->nombre == ctx.args[0]) {
            ctx.out << TextoAyuda(*c.uso);
            return kExito;
        }
    // An unknown name is a usage error of `help` itself, not a help text.
    return ErrorUso(ctx, "l'ordre «" + ctx.args[0] + "» no existeix");
}

const UsoCli kUsoAyuda{
    .nombre = "help",
    .sinopsis = {"help [ORDRE]"},
    .descripcion = "Mostra l'ajuda del programa o la d'una ordre.",
    .argumentos = {{"ORDRE", "Ordre de la qual es mostra l'ajuda."}},
    .minimo = 0,
    .maximo = 1,
};
// Has to stay below kUsoAyuda, which must be constructed before it is registered.
const RegistroComando rAyuda(kUsoAyuda, Ayuda);

} // namespace
} // namespace vintara::cli
