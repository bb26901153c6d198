/*
 * Runs one text through the date reader, which may refuse it with ErrorVintara, and then through
 * the form field check, which reports by return value and code. Any broken property aborts.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Fechas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    try {
        const vintara::TFecha f = vintara::TextoAFecha(texto);
        // A date that was read is a real date and its text reads back as itself.
        if (!vintara::EsFechaValida(f.dia, f.mes, f.anyo))
            std::abort();
        if (vintara::TextoAFecha(vintara::FechaATexto(f)) != f)
            std::abort();
        if (vintara::FechaDeSerial(vintara::SerialFecha(f)) != f)
            std::abort();
    } catch (const vintara::ErrorVintara&) {
    }
    std::string campo = texto;
    std::string codigo;
    const bool valida = vintara::ValidarFecha(campo, codigo);
    // A code is set exactly when the field is rejected.
    if (valida != codigo.empty())
        std::abort();
    // An accepted field ends up empty or ten characters long, as in 15/03/2011.
    if (valida && !campo.empty() && campo.size() != 10)
        std::abort();
    return 0;
}
