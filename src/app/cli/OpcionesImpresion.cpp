#include "app/cli/OpcionesImpresion.h"

namespace vintara::cli {

std::optional<OpcionesImpresion> LeerOpcionesImpresion(const std::vector<std::string>& args,
                                                       const std::string& opcionValor) {
    OpcionesImpresion o;
    bool conNombre = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--draft") {
            o.borrador = true;
        } else if (a == "--telem") {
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

} // namespace vintara::cli
