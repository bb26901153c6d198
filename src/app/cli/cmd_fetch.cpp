// fetch: asks the agency's server for a project's approved data and saves the answer.
#include <ostream>

#include "app/cli/Comandos.h"
#include "server/OperacionesServidor.h"
#include "storage/EscrituraAtomica.h"

namespace vintara::cli {
namespace {

int Recuperar(Contexto& ctx) {
    if (ctx.args.size() != 3) {
        ctx.err << "Ús: vintara-cli fetch CODI_PROJECTE CODI_WEB SORTIDA.xml\n";
        return kUso;
    }
    const EspacioTrabajo espacio(PrepararEspacio(ctx));
    const auto datos = RecuperarDatosProyecto(espacio, ctx.args[0], ctx.args[1]);
    if (!datos) {
        ctx.err << UltimoError() << "\n";
        return kFallo;
    }
    EscribirFicheroAtomico(ctx.args[2], datos->Serializar("UTF-8"));
    return kExito;
}

const RegistroComando rRecuperar("fetch", "fetch CODI_PROJECTE CODI_WEB SORTIDA.xml", Recuperar);

} // namespace
} // namespace vintara::cli
