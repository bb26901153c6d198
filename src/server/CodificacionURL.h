#pragma once
// Form encoding of the request parameters. The agency's server decodes exactly this form, so
// the set of bytes kept as they are is fixed, not RFC 3986's.
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

// Byte by byte: blank -> "+"; $ ( ) * , - . / 0-9 : @ A-Z _ a-z unchanged; every other byte
// (also & ; = ? + % ! ~ and all bytes from 128 up) -> "%" and two upper-case hex digits.
std::string CodificarURL(std::string_view valor);

// Each entry "key=value": the key (before the first "=") as it is, "=", the value encoded;
// entries joined with "&". An entry without "=" is a key with an empty value. Values are
// texts (UTF-8 in memory) and travel as their Windows-1252 bytes, as the server reads them.
std::string CuerpoFormulario(const std::vector<std::string>& parametros);

} // namespace vintara
