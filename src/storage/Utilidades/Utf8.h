#pragma once
// Character-wise walking of UTF-8 text. Texts in memory are UTF-8, so every helper that
// counts, cuts or maps "characters" goes through these instead of indexing bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace vintara {

// Reads the character starting at byte i and advances i past it. A malformed byte is
// returned as itself (a code point 0x80..0xFF) and counts as one character, so no input
// makes the walk stop or loop.
char32_t SiguienteCaracter(std::string_view texto, std::size_t& i);
// Appends the UTF-8 form of a code point. Inline: the decoders call it per character.
inline void AnadirCaracter(std::string& destino, char32_t cp) {
    if (cp < 0x80) {
        destino += static_cast<char>(cp);
    } else if (cp < 0x800) {
        destino += static_cast<char>(0xC0 | (cp >> 6));
        destino += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        destino += static_cast<char>(0xE0 | (cp >> 12));
        destino += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        destino += static_cast<char>(0xF0 | (cp >> 18));
        destino += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        destino += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        destino += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
// Number of characters (not bytes).
std::size_t ContarCaracteres(std::string_view texto);
// Upper/lower case of the letters Windows-1252 can hold (ASCII and Latin-1 letters, plus
// š/Š, œ/Œ, ž/Ž, ÿ/Ÿ); every other character is copied.
std::string Mayusculas(std::string_view texto);
std::string Minusculas(std::string_view texto);

} // namespace vintara
