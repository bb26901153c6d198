// encrypt / decrypt: the encrypted container with ClaveCifrado.
#include <ostream>

#include "app/cli/Comandos.h"
#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"

namespace vintara::cli {
namespace {

int Cifrar(Contexto& ctx) {
    if (ctx.args.size() != 2) {
        ctx.err << "Ús: vintara-cli encrypt ENTRADA SORTIDA\n";
        return kUso;
    }
    TCrypto(ClaveCifrado()).CifrarFichero(ctx.args[0], ctx.args[1]);
    return kExito;
}

int Descifrar(Contexto& ctx) {
    if (ctx.args.size() != 2) {
        ctx.err << "Ús: vintara-cli decrypt ENTRADA SORTIDA\n";
        return kUso;
    }
    TCrypto(ClaveCifrado()).DescifrarFichero(ctx.args[0], ctx.args[1]);
    return kExito;
}

const RegistroComando rCifrar("encrypt", "encrypt ENTRADA SORTIDA", Cifrar);
const RegistroComando rDescifrar("decrypt", "decrypt ENTRADA SORTIDA", Descifrar);

} // namespace
} // namespace vintara::cli
