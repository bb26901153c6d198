/*
 * Feeds arbitrary text to the Base64 decoder and uses whatever bytes come out to check both
 * encoders.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/Utilidades/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    const std::string bytes = vintara::DecodificarBase64(texto);
    // Whatever was decoded must encode and decode back to itself.
    if (vintara::DecodificarBase64(vintara::CodificarBase64(bytes)) != bytes)
        std::abort();
    // The two encodings may differ in their characters but not in length.
    if (vintara::CodificarBase64Envio(bytes).size() != vintara::CodificarBase64(bytes).size())
        std::abort();
    return 0;
}
