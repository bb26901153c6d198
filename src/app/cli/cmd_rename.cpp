// rename NAME NEW: the panel's "Renombra": the document keeps its bytes, and its attachments,
// pending submission and recovery copy take the new name with it.
#include <ostream>

#include "app/cli/AlmacenCli.h"
#include "shell/TextosPanel.h"

namespace vintara::cli {
namespace {

int Renombrar(Contexto& ctx) {
    try {
        const TAlmacenSolicitudes almacen = AlmacenCli(ctx);
        if (!NombreExistente(ctx, almacen, ctx.args[0]))
            return kFallo;
        if (Estado e = almacen.Comprobar(ctx.args[0], true, TextosPanel::ErrorRenombrar); !e)
            return RechazoAlmacen(ctx, almacen, e.error());
        if (Estado e = almacen.Renombrar(ctx.args[0], ctx.args[1]); !e)
            return RechazoAlmacen(ctx, almacen, e.error());
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut renombrar la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoRenombrar{
    .nombre = "rename",
    .sinopsis = {"rename NOM NOM_NOU"},
    .descripcion = "Canvia el nom d'una sol·licitud com «Renombra» del tauler.\nEls adjunts, "
                   "la presentació pendent i la còpia de recuperació la segueixen.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."},
                   {"NOM_NOU", "Nom nou, que no pot tenir cap altra sol·licitud."}},
    .minimo = 2,
    .maximo = 2,
};
const RegistroComando rRenombrar(kUsoRenombrar, Renombrar);

} // namespace
} // namespace vintara::cli
