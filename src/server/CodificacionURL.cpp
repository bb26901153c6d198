/*
 * Builds a form body from "key=value" entries, converting each value to Windows-1252 before
 * percent-encoding it byte by byte, so an accented letter yields one escape and not two.
 */
#include "server/CodificacionURL.h"

#include <cstring>

#include "storage/Utilidades/Codificacion.h"

namespace vintara {

std::string CodificarURL(std::string_view valor) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(valor.size() * 3 / 2);
    for (const char c : valor) {
        const auto b = static_cast<unsigned char>(c);
        const bool alfanumerico =
            (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        // strchr also matches the terminating zero of its list, hence the separate test that sends
        // a zero byte to the escape branch.
        if (b == ' ') {
            out += '+';
        } else if (alfanumerico || (b != 0 && std::strchr("$()*,-./:@_", b) != nullptr)) {
            out += c;
        } else {
            out += '%';
            // High four bits first: byte 0xE9 becomes "%E9".
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string CuerpoFormulario(const std::vector<std::string>& parametros) {
    std::string cuerpo;
    for (std::size_t i = 0; i < parametros.size(); ++i) {
        const std::string& p = parametros[i];
        const auto igual = p.find('=');
        if (i > 0)
            cuerpo += '&';
        // Without "=", igual is npos and substr takes the whole entry as key.
        cuerpo += p.substr(0, igual);
        cuerpo += '=';
        if (igual != std::string::npos)
            cuerpo += CodificarURL(Utf8ACp1252(std::string_view(p).substr(igual + 1)));
    }
    return cuerpo;
}

} // namespace vintara
