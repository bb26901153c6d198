// obtain-code NAME: validation first (errors printed, exit 3), then the code is obtained and
// the data sent as the window's "Obtenir Codi TOLVI" does after confirmation.
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/ModoPresentacion.h"
#include "form/ErroresValidacion.h"
#include "form/EstadoVentana.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "server/PresentarJustificacion.h"
#include "storage/Documento.h"

namespace vintara::cli {
namespace {

int ObtenerCodigoCli(Contexto& ctx) {
    if (ctx.args.size() != 1) {
        ctx.err << "Ús: vintara-cli obtain-code NOM\n";
        return kUso;
    }
    try {
        const auto doc = DocumentoExistente(ctx, ctx.args[0]);
        if (!doc)
            return kFallo;
        EspacioTrabajo espacio(doc->raiz);
        const bool telematico = DecidirModoDocumento(espacio, doc->fichero);
        TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero, telematico);
        TEstadoVentana ventana = EstadoAlAbrir(j, telematico, false);
        if (!j.Documento().CodigoZEFOR().empty() || !j.Campo("codZEFOR_S_1").empty()) {
            ctx.err << "Aquesta sol·licitud ja ha obtingut el codi TOLVI amb anterioritat.\n";
            return kFallo;
        }
        TListaErrores errores;
        errores.FijarIdioma("cat");
        ValidarSolicitud(j, ventana, espacio.RutaSolicitudes(), errores);
        if (!errores.Vacia()) {
            for (const auto& e : errores.Entradas())
                ctx.out << e.texto << "\n";
            return kErroresValidacion;
        }
        const TPresentacion p = ObtenerYEnviarCodigo(espacio, doc->fichero, j, ventana, telematico);
        if (!p.presentada) {
            ctx.err << p.mensaje << "\n";
            return kFallo;
        }
        ctx.out << p.codigo << "\n";
        ctx.err << p.mensaje << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut obtenir el codi: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const RegistroComando rObtener("obtain-code", "obtain-code NOM", ObtenerCodigoCli);

} // namespace
} // namespace vintara::cli
