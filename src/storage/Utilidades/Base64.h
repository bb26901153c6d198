#pragma once
// Base64 of byte strings (std::string holds the bytes).
#include <cstddef>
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

// The same decoding a piece at a time, for texts of megabytes that are consumed as they come.
class TDecodificacionBase64 {
public:
    explicit TDecodificacionBase64(std::string_view texto) : texto_(texto) {}
    // Up to n decoded bytes (fewer only at the end); 0 at the end.
    std::size_t Leer(char* destino, std::size_t n);

private:
    std::string_view texto_;
    std::size_t pos_ = 0;
    unsigned acumulado_ = 0;
    int bits_ = 0;
};

} // namespace vintara
