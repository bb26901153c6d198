// fetch: asks the agency's server for a project's approved data and saves the answer.
#include <ostream>

#include "app/cli/Comandos.h"
#include "server/OperacionesServidor.h"
#include "storage/EscrituraAtomica.h"

namespace vintara::cli {
namespace {

// Asks the server for the project named by its two codes and writes the answer to the third
// argument as UTF-8. The file is touched only after an answer has arrived, so a failed request
// leaves an earlier output as it was. Exceptions are not caught here and reach the caller.
int Recuperar(Contexto& ctx) {
    const EspacioTrabajo espacio(PrepararEspacio(ctx));
    const auto datos = RecuperarDatosProyecto(espacio, ctx.args[0], ctx.args[1]);
    if (!datos) {
        // The empty result carries no reason of its own; the text comes from UltimoError().
        ctx.err << UltimoError() << "\n";
        return kFallo;
    }
    EscribirFicheroAtomico(ctx.args[2], datos->Serializar("UTF-8"));
    return kExito;
}

const UsoCli kUsoRecuperar{
    .nombre = "fetch",
    .sinopsis = {"fetch CODI_PROJECTE CODI_WEB SORTIDA.xml"},
    .descripcion = "Desa les dades aprovades d'un projecte que respon el servidor de l'agència.",
    .argumentos = {{"CODI_PROJECTE", "Codi del projecte."},
                   {"CODI_WEB", "Codi web del projecte."},
                   {"SORTIDA.xml", "Fitxer on es desen les dades."}},
    .minimo = 3,
    .maximo = 3,
};
const RegistroComando rRecuperar(kUsoRecuperar, Recuperar);

} // namespace
} // namespace vintara::cli
