#pragma once
#include <string>
#include <string_view>

namespace vintara {

// Bytes of a string as read (delimiters included). A literal string gives the text between
// its outer parentheses with the escapes resolved ("\r" gives CR LF and "\n" nothing, as
// the forms that use this expect); a hexadecimal string is returned as its raw text.
// Throws ErrorVintara("Error decodificando cadena PDF. Codigo de cadena PDF no reconocido: "
// + the string) on an unknown escape.
std::string DecodificarCadenaPDF(std::string_view texto);

} // namespace vintara
