// edit NAME: unlocks a presented justification as "Editar" does: the agency code and the
// state are emptied in the header and in every agency-code field, and the stamp recomputed.
#include <ostream>

#include "app/cli/Comandos.h"
#include "storage/Documento.h"

namespace vintara::cli {
namespace {

int Editar(Contexto& ctx) {
    if (ctx.args.size() != 1) {
        ctx.err << "Ús: vintara-cli edit NOM\n";
        return kUso;
    }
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

const RegistroComando rEditar("edit", "edit NOM", Editar);

} // namespace
} // namespace vintara::cli
