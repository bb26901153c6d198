#pragma once
// What the document commands (list, duplicate, rename, delete, export-doc, import-doc) share:
// the workspace's documents store, as the control panel uses it, and the way its refusals end
// a command.
#include <string>

#include "app/cli/Comandos.h"
#include "shell/AlmacenSolicitudes.h"

namespace vintara::cli {

TAlmacenSolicitudes AlmacenCli(const Contexto& ctx);
// A name of the command line that must name an existing document; on failure the reason
// goes to ctx.err.
bool NombreExistente(const Contexto& ctx, const TAlmacenSolicitudes& almacen,
                     const std::string& nombre);
// The refusal's message on ctx.err, and the exit code: kBloqueada when another writer held
// the document, kFallo otherwise.
int RechazoAlmacen(const Contexto& ctx, const TAlmacenSolicitudes& almacen,
                   const std::string& mensaje);

// A pending submission is never given up without --force: the question of the panel becomes
// a refusal that says how to go on.
class PendienteCli : public PreguntaPendiente {
public:
    PendienteCli(const Contexto& ctx, bool forzar) : ctx_(ctx), forzar_(forzar) {}
    bool ContinuarConPendiente(const std::string& texto) override;
    bool Rechazado() const { return rechazado_; }

private:
    const Contexto& ctx_;
    bool forzar_;
    bool rechazado_ = false;
};

} // namespace vintara::cli
