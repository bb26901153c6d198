#include "server/ProxyEntorno.h"

#include <optional>

#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

std::optional<std::string> Variable(const TSistema& sistema, const std::string& nombre) {
    auto v = sistema.VariableEntorno(nombre);
    if (!v || v->empty())
        return std::nullopt;
    return v;
}

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Minusculas(a) == Minusculas(b);
}

// Dotted IPv4 address -> its 32 bits; nothing for anything else.
std::optional<unsigned long> LeerIPv4(std::string_view texto) {
    unsigned long valor = 0;
    int partes = 0;
    std::size_t i = 0;
    while (partes < 4) {
        const std::size_t inicio = i;
        unsigned long parte = 0;
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9' && i - inicio < 3)
            parte = parte * 10 + static_cast<unsigned long>(texto[i++] - '0');
        if (i == inicio || parte > 255)
            return std::nullopt;
        valor = (valor << 8) | parte;
        if (++partes < 4 && (i >= texto.size() || texto[i++] != '.'))
            return std::nullopt;
    }
    if (i != texto.size())
        return std::nullopt;
    return valor;
}

bool CoincideEntrada(std::string_view host, std::string_view entrada, bool esDireccion) {
    if (esDireccion) {
        const auto barra = entrada.find('/');
        if (barra == entrada.npos)
            return IgualesSinMayusculas(host, entrada);
        const auto red = LeerIPv4(entrada.substr(0, barra));
        const auto ip = LeerIPv4(host);
        const std::string_view bitsTexto = entrada.substr(barra + 1);
        if (!red || !ip || bitsTexto.empty() || bitsTexto.size() > 2 ||
            bitsTexto.find_first_not_of("0123456789") != bitsTexto.npos)
            return false;
        const int bits = std::stoi(std::string(bitsTexto));
        if (bits > 32)
            return false;
        const unsigned long mascara = bits == 0 ? 0 : (0xFFFFFFFFul << (32 - bits)) & 0xFFFFFFFFul;
        return (*red & mascara) == (*ip & mascara);
    }
    if (!entrada.empty() && entrada.front() == '.')
        entrada.remove_prefix(1);
    if (!entrada.empty() && entrada.back() == '.')
        entrada.remove_suffix(1);
    if (entrada.empty() || entrada.size() > host.size())
        return false;
    if (entrada.size() == host.size())
        return IgualesSinMayusculas(host, entrada);
    return host[host.size() - entrada.size() - 1] == '.' &&
           IgualesSinMayusculas(host.substr(host.size() - entrada.size()), entrada);
}

} // namespace

bool HostExentoDeProxy(std::string_view host, std::string_view listaExentos) {
    if (listaExentos == "*")
        return true;
    bool esDireccion = false;
    if (!host.empty() && host.front() == '[') {
        host = host.substr(1, host.find(']') - 1);
        esDireccion = true;
    } else if (LeerIPv4(host)) {
        esDireccion = true;
    } else if (!host.empty() && host.back() == '.') {
        host.remove_suffix(1);
    }
    constexpr std::string_view kSeparadores = ", \t";
    for (std::size_t i = listaExentos.find_first_not_of(kSeparadores); i != listaExentos.npos;) {
        const std::size_t fin = listaExentos.find_first_of(kSeparadores, i);
        const std::string_view entrada =
            listaExentos.substr(i, fin == listaExentos.npos ? listaExentos.npos : fin - i);
        if (CoincideEntrada(host, entrada, esDireccion))
            return true;
        i = fin == listaExentos.npos ? fin : listaExentos.find_first_not_of(kSeparadores, fin);
    }
    return false;
}

std::string ProxyEntorno(std::string_view esquema, std::string_view host, const TSistema& sistema) {
    auto exentos = Variable(sistema, "no_proxy");
    if (!exentos)
        exentos = Variable(sistema, "NO_PROXY");
    if (exentos && HostExentoDeProxy(host, *exentos))
        return {};

    const std::string nombre = Minusculas(esquema) + "_proxy";
    auto valor = Variable(sistema, nombre);
    if (!valor && nombre != "http_proxy")
        valor = Variable(sistema, Mayusculas(nombre));
    if (!valor)
        valor = Variable(sistema, "all_proxy");
    if (!valor)
        valor = Variable(sistema, "ALL_PROXY");
    if (!valor)
        return {};

    std::string_view proxy = *valor;
    bool https = false;
    if (const auto separador = proxy.find("://"); separador != proxy.npos) {
        https = Minusculas(proxy.substr(0, separador)) == "https";
        proxy.remove_prefix(separador + 3);
    }
    proxy = proxy.substr(0, proxy.find('/'));
    if (const auto arroba = proxy.rfind('@'); arroba != proxy.npos)
        proxy.remove_prefix(arroba + 1);
    const auto cierre = proxy.find(']');
    const auto dos = proxy.find(':', cierre == proxy.npos ? 0 : cierre);
    if (dos != proxy.npos && dos + 1 < proxy.size())
        return std::string(proxy);
    return std::string(proxy.substr(0, dos)) + (https ? ":443" : ":1080");
}

} // namespace vintara
