/*
 * Opens the chosen workspace's document store and turns its refusals into a message on ctx.err
 * plus a false result or an exit code.
 */
#include "app/cli/AlmacenCli.h"

#include <ostream>

#include "shell/NombreSolicitud.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::cli {

TAlmacenSolicitudes AlmacenCli(const Contexto& ctx) {
    return TAlmacenSolicitudes(EspacioTrabajo(PrepararEspacio(ctx)).RutaSolicitudes());
}

bool NombreExistente(const Contexto& ctx, const TAlmacenSolicitudes& almacen,
                     const std::string& nombre) {
    const auto valido = NormalizarNombreSolicitud(nombre);
    if (!valido) {
        ctx.err << valido.error() << "\n";
        return false;
    }
    // Normalising may alter a name; one that differs from its normalised form is reported as
    // missing, not silently corrected to another document.
    if (valido.valor() != nombre || !almacen.Existe(nombre)) {
        ctx.err << "No existeix la sol·licitud " << nombre << ".\n";
        return false;
    }
    return true;
}

int RechazoAlmacen(const Contexto& ctx, const TAlmacenSolicitudes& almacen,
                   const std::string& mensaje) {
    ctx.err << mensaje << "\n";
    return almacen.RechazadoPorBloqueo() ? kBloqueada : kFallo;
}

bool PendienteCli::ContinuarConPendiente(const std::string& texto) {
    if (forzar_)
        return true;
    // The panel's question without its last line: here the answer is an option.
    const std::string pregunta = texto.substr(0, texto.rfind("\n\n"));
    // With no blank line in the text, rfind gives npos and substr keeps it whole. The flag lets
    // the caller learn of this refusal through Rechazado().
    ctx_.err << pregunta << "\nNo s'ha fet res: afegiu --force per fer-ho igualment.\n";
    rechazado_ = true;
    return false;
}

} // namespace vintara::cli
