#include "storage/Utilidades/Base64.h"

#include <array>

namespace vintara {
namespace {

constexpr std::string_view kEstandar =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kEnvio =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-*";

std::string Codificar(std::string_view bytes, std::string_view alfabeto, char relleno) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
        out += alfabeto[(v >> 18) & 63];
        out += alfabeto[(v >> 12) & 63];
        out += alfabeto[(v >> 6) & 63];
        out += alfabeto[v & 63];
    }
    const std::size_t resto = bytes.size() - i;
    if (resto > 0) {
        const unsigned v = (b(i) << 16) | (resto == 2 ? b(i + 1) << 8 : 0);
        out += alfabeto[(v >> 18) & 63];
        out += alfabeto[(v >> 12) & 63];
        out += resto == 2 ? alfabeto[(v >> 6) & 63] : relleno;
        out += relleno;
    }
    return out;
}

constexpr std::array<signed char, 256> TablaInversa() {
    std::array<signed char, 256> t{};
    for (auto& x : t)
        x = -1;
    for (std::size_t k = 0; k < kEstandar.size(); ++k)
        t[static_cast<unsigned char>(kEstandar[k])] = static_cast<signed char>(k);
    return t;
}

constexpr auto kInversa = TablaInversa();

} // namespace

std::string CodificarBase64(std::string_view bytes) {
    return Codificar(bytes, kEstandar, '=');
}

std::string CodificarBase64Envio(std::string_view bytes) {
    return Codificar(bytes, kEnvio, '.');
}

std::string DecodificarBase64(std::string_view texto) {
    std::string out;
    out.reserve(texto.size() / 4 * 3 + 3);
    unsigned acumulado = 0;
    int bits = 0;
    for (char c : texto) {
        const int v = kInversa[static_cast<unsigned char>(c)];
        if (v < 0)
            continue;
        acumulado = (acumulado << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acumulado >> bits) & 0xFF);
        }
    }
    return out;
}

} // namespace vintara
