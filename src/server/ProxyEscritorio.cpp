#include "server/ProxyEscritorio.h"

#include <optional>
#include <string>

namespace vintara {
namespace {

std::string Limpio(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    // gsettings quotes strings: 'manual'
    if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'')
        s = s.substr(1, s.size() - 2);
    return s;
}

std::optional<std::string> Salida(const TSistema& s, const std::string& programa,
                                  const std::vector<std::string>& argumentos) {
    auto r = s.EjecutarCapturando(programa, argumentos);
    if (!r)
        return std::nullopt;
    return Limpio(*r);
}

int Puerto(const std::string& texto) {
    if (texto.empty() || texto.size() > 5 || texto.find_first_not_of("0123456789") != texto.npos)
        return 0;
    const int p = std::stoi(texto);
    return p <= 65535 ? p : 0;
}

ProxyHostPuerto Gnome(std::string_view esquema, const TSistema& s) {
    const auto modo = Salida(s, "gsettings", {"get", "org.gnome.system.proxy", "mode"});
    if (!modo || *modo != "manual")
        return {};
    const std::string clave = "org.gnome.system.proxy." + std::string(esquema);
    const auto host = Salida(s, "gsettings", {"get", clave, "host"});
    const auto puerto = Salida(s, "gsettings", {"get", clave, "port"});
    if (!host || host->empty())
        return {};
    return {*host, puerto ? Puerto(*puerto) : 0};
}

ProxyHostPuerto Kde(std::string_view esquema, const TSistema& s) {
    for (const char* programa : {"kreadconfig6", "kreadconfig5"}) {
        auto leer = [&](const std::string& clave) {
            return Salida(s, programa,
                          {"--file", "kioslaverc", "--group", "Proxy Settings", "--key", clave});
        };
        const auto tipo = leer("ProxyType");
        if (!tipo)
            continue;
        if (*tipo != "1") // 1: manual
            return {};
        auto valor = leer(std::string(esquema) + "Proxy");
        if (!valor || valor->empty())
            return {};
        // "http://proxy.local 8080" or "http://proxy.local:8080"
        std::string v = *valor;
        if (const auto e = v.find("://"); e != std::string::npos)
            v = v.substr(e + 3);
        if (const auto blanco = v.find(' '); blanco != std::string::npos)
            return {v.substr(0, blanco), Puerto(Limpio(v.substr(blanco + 1)))};
        if (!v.empty() && v.back() == '/')
            v.pop_back();
        return InterpretarListaProxy(v, esquema);
    }
    return {};
}

} // namespace

ProxyHostPuerto ProxyEscritorio(std::string_view esquema, const TSistema& sistema) {
    if (auto g = Gnome(esquema, sistema); !g.host.empty())
        return g;
    return Kde(esquema, sistema);
}

} // namespace vintara
