/*
 * Converts text between UTF-8, Windows-1252 and ISO-8859-1. Conversions from UTF-8 run through
 * AnadirDesdeUtf8, which copies ASCII runs whole, decodes the rest with LeerUtf8 and asks a conv
 * function for the target byte. Windows-1252 bytes 0x80 to 0x9F are looked up in kAltos, the same
 * table Cp1252DeCodigo searches the other way round, so both directions agree. The validity checks
 * share the decoder, so they reject exactly the sequences that the conversion copies as raw bytes.
 */
#include "storage/Utilidades/Codificacion.h"

#include "storage/Utilidades/Utf8.h"
#include <array>
#include <cstdint>
#include <cstring>

namespace vintara {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (undefined ones keep the C1 control).
constexpr std::array<char32_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at i; returns false (and leaves i) on a malformed sequence.
bool LeerUtf8(std::string_view s, size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
        cp = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
        cp = b0 & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (i + extra >= s.size() && extra > 0)
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return false;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates have well-formed bytes, so they can only be refused once the
    // value is known. Two-byte overlongs need no test here because lead bytes C0 and C1 were
    // refused above.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
        return false;
    i += extra + 1;
    return true;
}

// Gives the Windows-1252 byte of a code point, or -1 when there is none. Code points 0x80 to 0x9F
// go through the table too: U+0081 is found there and gives 0x81, while U+0080 is not and gives
// -1.
int Cp1252DeCodigo(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (size_t k = 0; k < kAltos.size(); ++k)
        if (kAltos[k] == cp)
            return static_cast<int>(0x80 + k);
    return -1;
}

// Length of the run of ASCII bytes from i: copied as they are, in one go.
size_t TramoAscii(std::string_view s, size_t i) {
    return LargoAscii(s.substr(i));
}

// conv returns a byte value from 0 to 255, or a negative number for '?'. It is not asked about
// ASCII, so this only suits targets where ASCII bytes stay the same.
template <typename Conv> void AnadirDesdeUtf8(std::string& out, std::string_view utf8, Conv conv) {
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t ascii = TramoAscii(utf8, i);
        out.append(utf8.data() + i, ascii);
        i += ascii;
        if (i == utf8.size())
            break;
        char32_t cp = 0;
        if (LeerUtf8(utf8, i, cp)) {
            const int b = conv(cp);
            out += b < 0 ? '?' : static_cast<char>(b);
        } else {
            out += utf8[i++];
        }
    }
}

template <typename Conv> std::string DesdeUtf8(std::string_view utf8, Conv conv) {
    std::string out;
    out.reserve(utf8.size());
    AnadirDesdeUtf8(out, utf8, conv);
    return out;
}

} // namespace

std::string Utf8ACp1252(std::string_view utf8) {
    return DesdeUtf8(utf8, Cp1252DeCodigo);
}

void AnadirUtf8ACp1252(std::string& out, std::string_view utf8) {
    AnadirDesdeUtf8(out, utf8, Cp1252DeCodigo);
}

size_t LargoAscii(std::string_view s) {
    // Eight bytes at a time: the texts kept in documents are megabytes of Base64.
    constexpr std::uint64_t kAltosBits = 0x8080808080808080ULL;
    size_t j = 0;
    for (std::uint64_t w = 0; j + 8 <= s.size(); j += 8) {
        // memcpy reads the word whatever its alignment, and the mask test does not depend on byte
        // order. A high byte at position 10 stops this loop with j = 8; the loop below then walks
        // on to 10.
        std::memcpy(&w, s.data() + j, 8);
        if ((w & kAltosBits) != 0)
            break;
    }
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80)
        ++j;
    return j;
}

std::string Cp1252AUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 8);
    AnadirCp1252AUtf8(out, cp1252);
    return out;
}

void AnadirCp1252AUtf8(std::string& out, std::string_view cp1252) {
    for (size_t i = 0; i < cp1252.size();) {
        const size_t ascii = TramoAscii(cp1252, i);
        out.append(cp1252.data() + i, ascii);
        i += ascii;
        if (i == cp1252.size())
            break;
        const auto b = static_cast<unsigned char>(cp1252[i++]);
        AnadirCaracter(out, b >= 0x80 && b < 0xA0 ? kAltos[b - 0x80] : b);
    }
}

std::string Utf8ALatin1(std::string_view utf8) {
    return DesdeUtf8(utf8, [](char32_t cp) { return cp <= 0xFF ? static_cast<int>(cp) : -1; });
}

std::string Latin1AUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 8);
    for (char c : latin1)
        AnadirCaracter(out, static_cast<unsigned char>(c));
    return out;
}

bool EsUtf8Valido(std::string_view bytes) {
    size_t i = 0;
    char32_t cp = 0;
    while (i < bytes.size()) {
        i += LargoAscii(bytes.substr(i));
        if (i < bytes.size() && !LeerUtf8(bytes, i, cp))
            return false;
    }
    return true;
}

// The UTF-8 test has to come first, since any byte string can be read as Windows-1252. A text
// ending in a lone E9 fails it and is converted; C3 A9 passes and stays as it is.
std::string Utf8OCp1252(std::string bytes) {
    return EsUtf8Valido(bytes) ? bytes : Cp1252AUtf8(bytes);
}

// Malformed UTF-8 gives false here, although Utf8ACp1252 would let those bytes through.
bool CabeEnCp1252(std::string_view utf8) {
    size_t i = 0;
    char32_t cp = 0;
    while (i < utf8.size()) {
        if (!LeerUtf8(utf8, i, cp) || Cp1252DeCodigo(cp) < 0)
            return false;
    }
    return true;
}

} // namespace vintara
