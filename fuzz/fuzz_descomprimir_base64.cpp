// Compressed texts come from the agency's server and from imported documents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    try {
        // A small limit keeps the run fast; the bound itself is what is exercised.
        (void)vintara::DescomprimirBase64(texto, 1 << 20);
    } catch (const vintara::ErrorVintara&) {
    }
    try {
        (void)vintara::DescomprimirZlib(texto, 1 << 20);
    } catch (const vintara::ErrorVintara&) {
    }
    return 0;
}
