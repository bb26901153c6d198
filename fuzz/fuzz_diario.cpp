// The pending-submission journal beside a document, whatever it holds once decrypted (or
// left as it is on disk: the first byte chooses): read into a pending submission or refused
// with ErrorVintara, and a journal that cannot be read is kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "CarpetaFuzz.h"
#include "server/DiarioPresentacion.h"
#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    if (largo == 0)
        return 0;
    const auto documento = carpeta.raiz / "Prova.zef";
    const auto diario = vintara::FicheroDiario(documento);
    const auto bytes = vintara::fuzz::Texto(datos + 1, largo - 1);
    if (datos[0] & 1)
        vintara::TCrypto(vintara::ClaveCifrado()).GuardarCifrado(diario, bytes);
    else
        vintara::fuzz::Escribir(diario, bytes);
    try {
        if (const auto p = vintara::LeerDiario(documento))
            (void)vintara::ExplicacionPendiente("Prova", *p);
    } catch (const vintara::ErrorVintara&) {
        if (!std::filesystem::exists(diario))
            std::abort();
    }
    vintara::BorrarDiario(documento);
    return 0;
}
