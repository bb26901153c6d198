#include "app/cli/OpcionesImpresion.h"

#include "app/cli/ModoPresentacion.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::cli {

OpcionesImpresion LeerOpcionesImpresion(const Contexto& ctx, std::string_view opcionValor) {
    return {ctx.args.at(0), ctx.Tiene(kOpcionBorrador.nombre), ModoIndicado(ctx),
            ctx.Valor(opcionValor)};
}

bool ModoImpresion(const OpcionesImpresion& o, const std::filesystem::path& raiz,
                   const std::filesystem::path& fichero) {
    if (o.telematico)
        return *o.telematico;
    return DecidirModoDocumento(EspacioTrabajo(raiz), fichero);
}

} // namespace vintara::cli
