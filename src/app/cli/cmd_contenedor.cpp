// encrypt / decrypt: the encrypted container with ClaveCifrado.
#include <ostream>

#include "app/cli/Comandos.h"
#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"

namespace vintara::cli {
namespace {

// Both commands build a TCrypto from the same ClaveCifrado() and hand it the input and output
// paths in the order typed, so the two directions share one key. Neither handler catches anything:
// an exception goes on to the caller, and kExito is reached only when the TCrypto call returns
// normally.
int Cifrar(Contexto& ctx) {
    TCrypto(ClaveCifrado()).CifrarFichero(ctx.args[0], ctx.args[1]);
    return kExito;
}

int Descifrar(Contexto& ctx) {
    TCrypto(ClaveCifrado()).DescifrarFichero(ctx.args[0], ctx.args[1]);
    return kExito;
}

// The handler indexes args[0] and args[1] without looking at the count, so minimo must not drop
// below 2.
const UsoCli kUsoCifrar{
    .nombre = "encrypt",
    .sinopsis = {"encrypt ENTRADA SORTIDA"},
    .descripcion = "Xifra un fitxer amb la clau de la instal·lació.\nEl resultat és el "
                   "contenidor xifrat que fan servir les sol·licituds, la configuració i les "
                   "plantilles.",
    .argumentos = {{"ENTRADA", "Fitxer en clar."}, {"SORTIDA", "Fitxer xifrat que s'escriu."}},
    .minimo = 2,
    .maximo = 2,
};
const UsoCli kUsoDescifrar{
    .nombre = "decrypt",
    .sinopsis = {"decrypt ENTRADA SORTIDA"},
    .descripcion = "Desxifra un fitxer xifrat amb la clau de la instal·lació.",
    .argumentos = {{"ENTRADA", "Fitxer xifrat."}, {"SORTIDA", "Fitxer en clar que s'escriu."}},
    .minimo = 2,
    .maximo = 2,
};
const RegistroComando rCifrar(kUsoCifrar, Cifrar);
const RegistroComando rDescifrar(kUsoDescifrar, Descifrar);

} // namespace
} // namespace vintara::cli
