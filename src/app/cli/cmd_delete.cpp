// delete NAME [--force]: the panel's "Suprimir": the document with its journal, recovery copy
// and attachments. A pending submission is only given up with --force.
#include <ostream>

#include "app/cli/AlmacenCli.h"

namespace vintara::cli {
namespace {

int Eliminar(Contexto& ctx) {
    try {
        const TAlmacenSolicitudes almacen = AlmacenCli(ctx);
        if (!NombreExistente(ctx, almacen, ctx.args[0]))
            return kFallo;
        PendienteCli pendiente(ctx, ctx.Tiene("--force"));
        if (Estado e = almacen.Eliminar(ctx.args[0], pendiente); !e)
            return RechazoAlmacen(ctx, almacen, e.error());
        if (pendiente.Rechazado())
            return kFallo;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut eliminar la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoEliminar{
    .nombre = "delete",
    .sinopsis = {"delete NOM [--force]"},
    .descripcion = "Elimina una sol·licitud com «Suprimir» del tauler, amb els seus adjunts, "
                   "la presentació pendent i la còpia de recuperació.\nSi té una presentació "
                   "pendent, no s'elimina sense --force.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .opciones = {{"--force", "", "Elimina-la encara que tingui una presentació pendent."}},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rEliminar(kUsoEliminar, Eliminar);

} // namespace
} // namespace vintara::cli
