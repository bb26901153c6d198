#include "app/cli/OpcionesImpresion.h"

#include "app/cli/ModoPresentacion.h"
#include "shell/EspacioTrabajo.h"

namespace vintara::cli {

std::optional<OpcionesImpresion> LeerOpcionesImpresion(const std::vector<std::string>& args,
                                                       const std::string& opcionValor) {
    OpcionesImpresion o;
    bool conNombre = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--draft") {
            o.borrador = true;
        } else if (a == "--paper") {
            o.telematico = false;
        } else if (a == "--telematic") {
            o.telematico = true;
        } else if (a == opcionValor) {
            if (i + 1 >= args.size() || o.valor)
                return std::nullopt;
            o.valor = args[++i];
        } else if (!conNombre && !(a.size() > 1 && a[0] == '-' && a[1] == '-')) {
            o.nombre = a;
            conNombre = true;
        } else {
            return std::nullopt;
        }
    }
    if (!conNombre)
        return std::nullopt;
    return o;
}

bool ModoImpresion(const OpcionesImpresion& o, const std::filesystem::path& raiz,
                   const std::filesystem::path& fichero) {
    if (o.telematico)
        return *o.telematico;
    return DecidirModoDocumento(EspacioTrabajo(raiz), fichero);
}

} // namespace vintara::cli
