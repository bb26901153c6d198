/*
 * Cleans, replaces, escapes, pads and splits short texts, building the result in new strings and
 * leaving the input alone. Searches for ASCII characters go byte by byte, which is exact because
 * UTF-8 never uses a byte below 0x80 inside a longer character. Only accent removal and zero
 * padding need whole characters, and they take them from the UTF-8 walker.
 */
#include "storage/Utilidades/Textos.h"

#include <array>

#include "storage/Utilidades/Utf8.h"

namespace vintara {

std::string QuitarPuntos(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (char c : texto)
        if (c != '.')
            out += c;
    return out;
}

std::string QuitarSeparadores(std::string_view texto) {
    constexpr std::string_view separadores = " ,-./:;\\_";
    std::string out;
    out.reserve(texto.size());
    for (char c : texto)
        if (separadores.find(c) == std::string_view::npos)
            out += c;
    return out;
}

std::string ReemplazarTodo(std::string_view texto, std::string_view que, std::string_view por) {
    // An empty que would be found again at the same position each time, and the loop below would
    // never end.
    if (que.empty())
        return std::string(texto);
    std::string out;
    out.reserve(texto.size());
    std::size_t desde = 0;
    for (auto p = texto.find(que); p != std::string_view::npos; p = texto.find(que, desde)) {
        out.append(texto.substr(desde, p - desde));
        out.append(por);
        // The search goes on after the match in the source, so inserted text is not searched and
        // matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
        desde = p + que.size();
    }
    out.append(texto.substr(desde));
    return out;
}

std::string ReemplazarCaracter(std::string_view texto, std::string_view caracter,
                               std::string_view reemplazo) {
    // A whole UTF-8 character never matches inside another one, so a byte search is exact.
    return ReemplazarTodo(texto, caracter, reemplazo);
}

std::string QuitarDecimalesCero(std::string_view texto) {
    const auto coma = texto.find(',');
    // The text after the comma must be exactly "00": "12,000" and "12,0" stay whole, while ",00"
    // becomes "".
    if (coma != std::string_view::npos && texto.substr(coma + 1) == "00")
        return std::string(texto.substr(0, coma));
    return std::string(texto);
}

std::string EscaparXML(std::string_view texto) {
    std::string out;
    // The extra eighth is only a guess at the room for entities; the string grows if more is
    // needed.
    out.reserve(texto.size() + texto.size() / 8);
    for (char c : texto) {
        switch (c) {
        // An & is escaped whatever follows it, so text that is already escaped changes again:
        // "&lt;" becomes "&amp;lt;". Call this once per text.
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// Base letter of U+00C0..U+017F when the letter has a canonical decomposition; '.' when not
// (Æ, Ø, ß, Đ, Ł, ... stay as they are).
constexpr std::string_view kBases = "AAAAAA.CEEEEIIII.NOOOOO..UUUUY.."
                                    "aaaaaa.ceeeeiiii.nooooo..uuuuy.y"
                                    "AaAaAaCcCcCcCcDd..EeEeEeEeEeGgGg"
                                    "GgGgHh..IiIiIiIiI...JjKk.LlLlLl."
                                    "...NnNnNn...OoOoOo..RrRrRrSsSsSs"
                                    "SsTtTt..UuUuUuUuUuUuWwYyYZzZzZz.";

} // namespace

// Walks whole characters and looks up those from U+00C0 to U+017F in kBases. For example é is
// U+00E9, index 0x29 = 41, which holds 'e'. Characters outside the range, or marked '.', are
// copied with their original bytes.
std::string QuitarAcentos(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t desde = i;
        const char32_t cp = SiguienteCaracter(texto, i);
        // A stray byte 0xE9 comes back with the same value as é; only the number of bytes consumed
        // tells them apart.
        const bool entero = i - desde > 1; // a stray byte is copied as it came
        if (entero && cp >= 0xC0 && cp <= 0x17F && kBases[cp - 0xC0] != '.')
            out += kBases[cp - 0xC0];
        else
            out.append(texto.substr(desde, i - desde));
    }
    return out;
}

std::string RellenarCeros(std::string_view texto, std::size_t longitud) {
    if (texto.empty())
        return {};
    // Counted in characters, not bytes: "ñ7" takes three bytes but counts as 2, so a length of 4
    // gives "00ñ7".
    const std::size_t n = ContarCaracteres(texto);
    std::string out;
    if (n < longitud)
        out.assign(longitud - n, '0');
    out.append(texto);
    return out;
}

void PartirTexto(char delimitador, std::string_view texto, std::vector<std::string>& lista) {
    // Delimited-text rules of the original string lists: blanks and control characters
    // separate items as well as the delimiter; a quoted item keeps them, "" is a quote.
    lista.clear();
    // A zero byte ends the text, as in a C string; whatever follows it is ignored.
    const auto fin = texto.find('\0');
    if (fin != std::string_view::npos)
        texto = texto.substr(0, fin);
    const auto blanco = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 1 && u <= ' ';
    };
    std::size_t p = 0;
    const std::size_t n = texto.size();
    while (p < n && blanco(texto[p]))
        ++p;
    // Each turn reads one item and then at most one delimiter. With ',' the text a,,b gives "a",
    // "" and "b": the second turn starts on a delimiter and stores an empty item.
    while (p < n) {
        std::string item;
        // A quote opens a quoted item only as its first character; further on it is an ordinary
        // character. If the closing quote is missing, the item runs to the end of the text.
        if (texto[p] == '"') {
            ++p;
            while (p < n) {
                if (texto[p] == '"') {
                    // The doubled quote must be tested before the closing one, or "a""b" would end
                    // after a instead of giving a"b.
                    if (p + 1 < n && texto[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += texto[p++];
            }
        } else {
            const std::size_t ini = p;
            while (p < n && !blanco(texto[p]) && texto[p] != delimitador)
                ++p;
            item.assign(texto.substr(ini, p - ini));
        }
        lista.push_back(std::move(item));
        while (p < n && blanco(texto[p]))
            ++p;
        if (p < n && texto[p] == delimitador) {
            // A delimiter at the very end announces one more, empty item, which the outer loop
            // would not reach: "a," gives "a" and "".
            if (p + 1 == n)
                lista.emplace_back();
            do
                ++p;
            while (p < n && blanco(texto[p]));
        }
    }
}

char LetraNIF(long long numero) {
    constexpr std::string_view tabla = "TRWAGMYFPDXBNJZSQVHLCKET";
    if (numero < 0)
        return '\0';
    // The remainder lies between 0 and 22, which stays inside the table: 100 mod 23 is 8, giving
    // 'P'.
    return tabla[static_cast<std::size_t>(numero % 23)];
}

} // namespace vintara
