// edit NAME: unlocks a presented justification as "Editar" does: the agency code and the
// state are emptied in the header and in every agency-code field, and the stamp recomputed.
#include <ostream>

#include "app/cli/Comandos.h"
#include "storage/Documento.h"

namespace vintara::cli {
namespace {

int Editar(Contexto& ctx) {
    try {
        const auto d = DocumentoExistente(ctx, ctx.args[0]);
        if (!d)
            return kFallo;
        const auto& fichero = d->fichero;
        const TBloqueo bloqueo = BloquearDocumento(*d);
        TSolicitud doc = TSolicitud::Cargar(fichero);
        if (doc.Estado().empty() && doc.CodigoZEFOR().empty()) {
            ctx.err << "La sol·licitud " << d->nombre
                    << " no està presentada: no hi ha res a desbloquejar.\n";
            return kFallo;
        }
        EditarSolicitud(fichero);
    } catch (const ErrorBloqueado&) {
        throw;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut desbloquejar la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoEditar{
    .nombre = "edit",
    .sinopsis = {"edit NOM"},
    .descripcion = "Desbloqueja una sol·licitud que ja ha obtingut el codi TOLVI, com «Editar» "
                   "de la finestra.\nEl codi s'esborra i caldrà obtenir-ne un de nou.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rEditar(kUsoEditar, Editar);

} // namespace
} // namespace vintara::cli
