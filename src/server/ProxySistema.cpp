#include "server/ProxySistema.h"

#include "server/ProxyEscritorio.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

int LeerPuerto(std::string_view texto) {
    if (texto.empty() || texto.size() > 5 || texto.find_first_not_of("0123456789") != texto.npos)
        return 0;
    const int p = std::stoi(std::string(texto));
    return p <= 65535 ? p : 0;
}

// "http://user:secret@host:3128/path" -> "host:3128".
std::string HostPuertoDeURL(std::string_view url) {
    if (const auto esquema = url.find("://"); esquema != url.npos)
        url.remove_prefix(esquema + 3);
    url = url.substr(0, url.find('/'));
    if (const auto arroba = url.rfind('@'); arroba != url.npos)
        url.remove_prefix(arroba + 1);
    return std::string(url);
}

} // namespace

ProxyHostPuerto InterpretarListaProxy(std::string_view lista, std::string_view esquema) {
    const std::string clave = std::string(esquema) + "=";
    if (const auto pos = lista.find(clave); pos != lista.npos) {
        lista.remove_prefix(pos + clave.size());
        lista = lista.substr(0, lista.find(';'));
    }
    const auto dos = lista.find(':');
    if (dos == lista.npos)
        return {};
    return {std::string(lista.substr(0, dos)), LeerPuerto(lista.substr(dos + 1))};
}

ProxyHostPuerto ProxySistema(std::string_view esquema, const TSistema& sistema) {
    if (auto escritorio = ProxyEscritorio(esquema, sistema); !escritorio.host.empty())
        return escritorio;
    const std::string minusculas = Minusculas(esquema) + "_proxy";
    auto valor = sistema.VariableEntorno(minusculas);
    if (!valor || valor->empty())
        valor = sistema.VariableEntorno(Mayusculas(minusculas));
    if (!valor || valor->empty())
        return {};
    return InterpretarListaProxy(HostPuertoDeURL(*valor), esquema);
}

} // namespace vintara
