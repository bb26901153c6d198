/*
 * Brings server, port and proxy values into one form, working on copies so that the caller's
 * strings stay as they were.
 */
#include "server/tfConexion.h"

#include <algorithm>
#include <cctype>

namespace vintara {
namespace {

bool EmpiezaSinMayusculas(const std::string& texto, std::string_view prefijo) {
    return texto.size() >= prefijo.size() &&
           std::equal(prefijo.begin(), prefijo.end(), texto.begin(), [](char a, char b) {
               // The casts matter because tolower is undefined for negative char values, which
               // accented letters can have.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string Recortar(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    // For " ab " a is 1 and b is 2, so two characters are kept.
    return s.substr(a, b - a + 1);
}

} // namespace

// Blanks go first so that the scheme is found at the start. One scheme is removed, then all
// trailing slashes: "abc//" gives "abc".
std::string NormalizarServidor(const std::string& servidor) {
    std::string s = Recortar(servidor);
    for (std::string_view esquema : {"https://", "http://"})
        if (EmpiezaSinMayusculas(s, esquema)) {
            s.erase(0, esquema.size());
            break;
        }
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return s;
}

std::string NormalizarPuerto(const std::string& puerto) {
    return puerto.empty() ? "80" : puerto;
}

std::string NormalizarProxy(const std::string& proxyServidor) {
    if (proxyServidor.find("http://") != std::string::npos)
        return proxyServidor;
    return "http://" + proxyServidor;
}

} // namespace vintara
