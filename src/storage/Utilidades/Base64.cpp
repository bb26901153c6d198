/*
 * Turns bytes into Base64 text and back. Both encoders share one routine and differ only in
 * alphabet and padding character, while decoding knows the standard alphabet alone, through a
 * table built at compile time. The one-shot decoder hands the incremental reader a buffer large
 * enough to finish in a single call. The reader keeps its position and leftover bits between
 * calls, so successive calls continue the same text.
 */
#include "storage/Utilidades/Base64.h"

#include <array>

namespace vintara {
namespace {

constexpr std::string_view kEstandar =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kEnvio =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-*";

// Written straight into the sized result: these texts run to tens of megabytes.
std::string Codificar(std::string_view bytes, std::string_view alfabeto, char relleno) {
    // Each started group of three bytes takes four symbols: 4 bytes give (4 + 2) / 3 * 4 = 8.
    // Empty input gives an empty string.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* o = out.data();
    std::size_t i = 0;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
        *o++ = alfabeto[(v >> 18) & 63];
        *o++ = alfabeto[(v >> 12) & 63];
        *o++ = alfabeto[(v >> 6) & 63];
        *o++ = alfabeto[v & 63];
    }
    const std::size_t resto = bytes.size() - i;
    if (resto > 0) {
        // The absent bytes count as zero bits. In the standard alphabet the single byte 0x4D
        // splits into 19 and 16, giving "TQ==".
        const unsigned v = (b(i) << 16) | (resto == 2 ? b(i + 1) << 8 : 0);
        *o++ = alfabeto[(v >> 18) & 63];
        *o++ = alfabeto[(v >> 12) & 63];
        *o++ = resto == 2 ? alfabeto[(v >> 6) & 63] : relleno;
        *o++ = relleno;
    }
    return out;
}

// Maps a byte to its symbol value, or to -1 outside the alphabet. The element type must stay
// signed, since the decoder tests for negative values.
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

std::size_t TDecodificacionBase64::Leer(char* destino, std::size_t n) {
    char* o = destino;
    char* const fin = destino + n;
    const std::size_t largo = texto_.size();
    const auto v = [&](std::size_t k) { return kInversa[static_cast<unsigned char>(texto_[k])]; };
    // Whole groups of four symbols at once while nothing is pending; anything else (padding,
    // line breaks, another alphabet's characters) goes symbol by symbol.
    while (bits_ == 0 && pos_ + 4 <= largo && fin - o >= 3) {
        const int a = v(pos_), b = v(pos_ + 1), c = v(pos_ + 2), d = v(pos_ + 3);
        // One negative value is enough to make the OR negative. pos_ has not moved, so the loop
        // below reads this group again.
        if ((a | b | c | d) < 0)
            break;
        const unsigned x = (static_cast<unsigned>(a) << 18) | (static_cast<unsigned>(b) << 12) |
                           (static_cast<unsigned>(c) << 6) | static_cast<unsigned>(d);
        *o++ = static_cast<char>(x >> 16);
        *o++ = static_cast<char>((x >> 8) & 0xFF);
        *o++ = static_cast<char>(x & 0xFF);
        pos_ += 4;
    }
    for (; pos_ < largo && o < fin; ++pos_) {
        const int s = v(pos_);
        if (s < 0)
            continue;
        // Old high bits need no clearing: they shift out of the unsigned value and the 0xFF mask
        // drops the rest. After each symbol fewer than 8 bits stay pending (6, 4, 2, 0), so a full
        // destination never leaves a whole byte waiting.
        acumulado_ = (acumulado_ << 6) | static_cast<unsigned>(s);
        bits_ += 6;
        if (bits_ >= 8) {
            bits_ -= 8;
            *o++ = static_cast<char>((acumulado_ >> bits_) & 0xFF);
        }
    }
    return static_cast<std::size_t>(o - destino);
}

std::string DecodificarBase64(std::string_view texto) {
    // A text of 7 symbols reserves 7 / 4 * 3 + 3 = 6 bytes and yields 5; the resize trims the
    // excess.
    std::string out(texto.size() / 4 * 3 + 3, '\0');
    TDecodificacionBase64 d(texto);
    out.resize(d.Leer(out.data(), out.size()));
    return out;
}

} // namespace vintara
