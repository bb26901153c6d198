#pragma once
// Small text cleaners. Texts are UTF-8; "character" always means a whole UTF-8 character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

// Removes every ".".
std::string QuitarPuntos(std::string_view texto);
// Removes blanks and the characters , - . / : ; \ _ (identity numbers are typed with them).
std::string QuitarSeparadores(std::string_view texto);
// Every occurrence of que replaced by por (case-sensitive), in one pass; an empty que
// replaces nothing. The one replace-all of the system.
std::string ReemplazarTodo(std::string_view texto, std::string_view que, std::string_view por);
// Replaces every occurrence of the character (a one-character text) by the replacement.
std::string ReemplazarCaracter(std::string_view texto, std::string_view caracter,
                               std::string_view reemplazo);
// "12,00" -> "12"; anything whose part after the first "," is not exactly "00" is unchanged.
std::string QuitarDecimalesCero(std::string_view texto);
// & < > " ' become their XML entities; everything else is copied.
std::string EscaparXML(std::string_view texto);
// Letters with a canonical decomposition become their base letter (à -> a, Ç -> C, ñ -> n).
std::string QuitarAcentos(std::string_view texto);
// Prefixes "0" up to the given number of characters; "" stays "", longer texts are not cut.
std::string RellenarCeros(std::string_view texto, std::size_t longitud);
// Clears the list and splits the text as delimited text: the delimiter, blanks and control
// characters separate items; an item in double quotes keeps delimiters and blanks ("" inside
// quotes is one quote).
void PartirTexto(char delimitador, std::string_view texto, std::vector<std::string>& lista);
// Check letter of a DNI/NIE number: "TRWAGMYFPDXBNJZSQVHLCKE"[numero mod 23].
// A negative number has no letter and gives '\0'.
char LetraNIF(long long numero);

} // namespace vintara
