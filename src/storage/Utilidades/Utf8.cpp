/*
 * Decodes UTF-8 one character at a time, and builds counting and case change on that single
 * decoder. Malformed input is not rejected: each bad byte passes as one character of its own, and
 * the case functions copy it unchanged. Callers recognise such a byte by a value of 0x80 or more
 * that took up only one byte.
 */
#include "storage/Utilidades/Utf8.h"

namespace vintara {

// The caller must make sure that i is inside the text, since the first byte is read without a
// check. On any malformed sequence i moves by just one, so the bytes after it are examined again
// as possible starts.
char32_t SiguienteCaracter(std::string_view texto, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(texto[i]);
    int extra = 0;
    char32_t cp = 0;
    // The first byte tells how many follow. 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1
    // could only begin overlong forms, and values above 0xF4 lie beyond Unicode; all of these fall
    // to the last branch.
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        cp = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        cp = b0 & 0x07;
        extra = 3;
    } else {
        ++i;
        return b0;
    }
    // The last byte needed is at i + extra, so a character cut off at the end of the text counts
    // as malformed.
    if (i + extra >= texto.size()) {
        ++i;
        return b0;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(texto[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        // Each continuation byte adds six bits: for C3 B1, 0x03 shifted by 6 is 0xC0, and with
        // 0x31 it gives 0xF1, ñ.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF have well-formed bytes, so they can
    // only be refused once the value is known.
    const bool sobrelarga = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (sobrelarga || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return b0;
    }
    i += extra + 1;
    return cp;
}

std::size_t ContarCaracteres(std::string_view texto) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < texto.size(); ++n)
        SiguienteCaracter(texto, i);
    return n;
}

namespace {

// A malformed byte came back as a code point 0x80..0xFF; it must go out as the same byte,
// not as a new two-byte character.
void Copiar(std::string& out, std::string_view texto, std::size_t desde, std::size_t hasta,
            char32_t cp, char32_t nuevo) {
    if (nuevo == cp)
        out.append(texto.substr(desde, hasta - desde));
    else
        AnadirCaracter(out, nuevo);
}

char32_t AMayuscula(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    // 0xF7 is the division sign, whose partner at 0xD7 is the multiplication sign, not a letter. ß
    // (0xDF) lies below the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    // Subtracting 0x20 here would give ß, so ÿ needs its own case.
    case 0xFF:
        return 0x178;
    case 0x161:
        return 0x160;
    case 0x153:
        return 0x152;
    case 0x17E:
        return 0x17D;
    default:
        return c;
    }
}

char32_t AMinuscula(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x178:
        return 0xFF;
    case 0x160:
        return 0x161;
    case 0x152:
        return 0x153;
    case 0x17D:
        return 0x17E;
    default:
        return c;
    }
}

template <typename F> std::string Transformar(std::string_view texto, F f) {
    std::string out;
    out.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t desde = i;
        const char32_t cp = SiguienteCaracter(texto, i);
        // A stray byte (i advanced by one, value >= 0x80) is never mapped.
        const bool suelto = cp >= 0x80 && i - desde == 1;
        Copiar(out, texto, desde, i, cp, suelto ? cp : f(cp));
    }
    return out;
}

} // namespace

std::string Mayusculas(std::string_view texto) {
    return Transformar(texto, AMayuscula);
}
std::string Minusculas(std::string_view texto) {
    return Transformar(texto, AMinuscula);
}

} // namespace vintara
