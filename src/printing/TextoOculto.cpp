#include "printing/TextoOculto.h"

namespace vintara {

namespace {

constexpr std::string_view Apertura = "<div class=\"ocult\">";
constexpr std::string_view Div = "<div";
constexpr std::string_view Cierre = "</div>";

// Where the element opened just before desde ends (at its "</div>"), nested blocks counted;
// npos when it is not closed.
std::size_t FinBloque(std::string_view p, std::size_t desde) {
    int abiertos = 1;
    for (std::size_t i = desde; i < p.size();) {
        const std::size_t a = p.find(Div, i), c = p.find(Cierre, i);
        if (c == std::string_view::npos)
            return c;
        // "<div" followed by a name character is another element ("<divx").
        if (a < c && a + Div.size() < p.size() &&
            (p[a + Div.size()] == ' ' || p[a + Div.size()] == '>' || p[a + Div.size()] == '/')) {
            ++abiertos;
            i = a + Div.size();
            continue;
        }
        if (a < c) {
            i = a + Div.size();
            continue;
        }
        if (--abiertos == 0)
            return c;
        i = c + Cierre.size();
    }
    return std::string_view::npos;
}

} // namespace

std::string SinTextoOculto(std::string_view p) {
    std::string r;
    r.reserve(p.size());
    std::size_t desde = 0;
    for (std::size_t a = p.find(Apertura); a != std::string_view::npos;
         a = p.find(Apertura, desde)) {
        const std::size_t dentro = a + Apertura.size();
        const std::size_t fin = FinBloque(p, dentro);
        if (fin == std::string_view::npos)
            break; // not markup we wrote: rendered as it is
        r.append(p, desde, dentro - desde);
        desde = fin;
    }
    r.append(p, desde);
    return r;
}

} // namespace vintara
