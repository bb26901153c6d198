/*
 * Reads arbitrary text as a number and, if it is accepted, checks that it is finite and survives
 * being written and read again.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Numeros.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    double valor = 0;
    try {
        valor = vintara::TextoANumero(texto);
    } catch (const vintara::ErrorVintara&) {
        return 0;
    }
    if (!std::isfinite(valor))
        std::abort();
    // What the forms write must read back as the same amount.
    const std::string importe = vintara::NumeroAImporte(valor);
    const std::string general = vintara::NumeroATexto(valor);
    (void)vintara::Redondear(2, valor);
    (void)vintara::PrepararEdicion(importe);
    // Larger amounts are still formatted, but their precision is not compared.
    if (std::fabs(valor) < 1e12) {
        const double leido = vintara::TextoANumero(importe);
        // Allows half a hundredth for rounding, so 2.345 may return as 2.35, plus a margin that
        // grows with the value.
        if (std::fabs(leido - valor) > 0.005000001 + std::fabs(valor) * 1e-15)
            std::abort();
    }
    (void)vintara::TextoANumero(general);
    return 0;
}
