// duplicate NAME: the panel's "Duplica": a copy "Copia de NAME" (or "Copia (N) de NAME") that
// is a document of its own, without code, journal or recovery copy, with the attachments.
#include <ostream>

#include "app/cli/AlmacenCli.h"

namespace vintara::cli {
namespace {

int Duplicar(Contexto& ctx) {
    try {
        const TAlmacenSolicitudes almacen = AlmacenCli(ctx);
        if (!NombreExistente(ctx, almacen, ctx.args[0]))
            return kFallo;
        const auto copia = almacen.Duplicar(ctx.args[0]);
        if (!copia)
            return RechazoAlmacen(ctx, almacen, copia.error());
        ctx.out << copia.valor() << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut duplicar la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoDuplicar{
    .nombre = "duplicate",
    .sinopsis = {"duplicate NOM"},
    .descripcion = "Duplica una sol·licitud com «Duplica» del tauler: la còpia no té codi ni "
                   "presentació pendent.\nEscriu el nom de la còpia.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rDuplicar(kUsoDuplicar, Duplicar);

} // namespace
} // namespace vintara::cli
