// The pending-submission journal beside a document, whatever it holds once decrypted (or
// left as it is on disk: the first byte chooses): read into a pending submission or refused
// with ErrorVintara, and a journal that cannot be read is kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "CarpetaFuzz.h"
#include "server/DiarioPresentacion.h"
#include "storage/Utilidades/Errores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    if (largo == 0)
        return 0;
    const auto documento = carpeta.raiz / "Prova.zef";
    const auto diario = vintara::FicheroDiario(documento);
    vintara::fuzz::EscribirCifradoOPlano(diario, vintara::fuzz::Texto(datos, largo));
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
