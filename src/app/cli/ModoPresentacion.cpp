/*
 * Settles whether a submission is electronic (true) or on paper (false), from the command-line
 * switches or from the call code saved in the document.
 */
#include "app/cli/ModoPresentacion.h"

#include "form/ModosJustificacion.h"
#include "server/OperacionesServidor.h"
#include "storage/Documento.h"

namespace vintara::cli {

bool DecidirModoDocumento(const EspacioTrabajo& espacio, const std::filesystem::path& fichero) {
    const std::string codigo = TSolicitud::Cargar(fichero).Campo("xmlCodiproj");
    return DecidirTelematico(codigo,
                             [&](const std::string& c) { return ConsultarTelematica(espacio, c); });
}

// An empty result means neither switch was given, which callers must tell apart from false,
// meaning paper.
std::optional<bool> ModoIndicado(const Contexto& ctx) {
    if (ctx.Tiene(kOpcionPaper.nombre))
        return false;
    if (ctx.Tiene(kOpcionTelematica.nombre))
        return true;
    return std::nullopt;
}

} // namespace vintara::cli
