#pragma once
// Base64 of byte strings (std::string holds the bytes).
#include <string>
#include <string_view>

namespace vintara {

// RFC 4648, alphabet ending "+/", "=" padding, no line breaks.
std::string CodificarBase64(std::string_view bytes);
// Same algorithm with the alphabet ending "-*" and "." as padding: the form the agency's
// server receives.
std::string CodificarBase64Envio(std::string_view bytes);
// Decodes the standard alphabet; every other character ("=", line breaks, "-", "*", ".")
// is skipped. A trailing group of 3 symbols gives 2 bytes, of 2 gives 1, of 1 nothing.
std::string DecodificarBase64(std::string_view texto);

} // namespace vintara
