/*
 * Builds the usage shared by the printing commands, reads their checked arguments into one struct
 * and settles the submission mode from it.
 */
#include "app/cli/OpcionesImpresion.h"

#include "app/cli/ModoPresentacion.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::cli {

UsoCli UsoImpresion(std::string_view nombre, std::string_view sinopsis,
                    std::string_view descripcion, OpcionCli opcionValor) {
    // Exactly one positional argument is accepted, which is what lets LeerOpcionesImpresion take
    // args.at(0). Both mode options belong to the same group, so LeerArgumentos refuses them
    // together.
    return {
        .nombre = nombre,
        .sinopsis = {sinopsis},
        .descripcion = descripcion,
        .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
        .opciones = {kOpcionBorrador, opcionValor, kOpcionPaper, kOpcionTelematica},
        .minimo = 1,
        .maximo = 1,
    };
}

OpcionesImpresion LeerOpcionesImpresion(const Contexto& ctx, std::string_view opcionValor) {
    return {ctx.args.at(0), ctx.Tiene(kOpcionBorrador.nombre), ModoIndicado(ctx),
            ctx.Valor(opcionValor)};
}

bool ModoImpresion(const OpcionesImpresion& o, const std::filesystem::path& raiz,
                   const std::filesystem::path& fichero) {
    // Tests whether a mode was given, not its value: an explicit false also skips the window's
    // decision.
    if (o.telematico)
        return *o.telematico;
    return DecidirModoDocumento(EspacioTrabajo(raiz), fichero);
}

} // namespace vintara::cli
