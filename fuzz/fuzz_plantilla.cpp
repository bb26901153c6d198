// A page template of the workspace as it lies in Plantillas/ (encrypted, or damaged: the
// first byte chooses whether the rest goes through the cipher): read through the reader the
// printing uses and decoded by its declared encoding, or refused; never a crash.
#include <cstddef>
#include <cstdint>

#include "CarpetaFuzz.h"
#include "printing/PlantillasImpreso.h"
#include "storage/ClaveCifrado.h"
#include "storage/Utilidades/Errores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    if (largo == 0)
        return 0;
    (void)vintara::TextoPlantilla(vintara::fuzz::Texto(datos + 1, largo - 1));
    const auto fichero = carpeta.raiz / "VNTA12_formulari_pag1.bd";
    vintara::fuzz::EscribirCifradoOPlano(fichero, vintara::fuzz::Texto(datos, largo));
    try {
        (void)vintara::LectorPlantillasCifradas(carpeta.raiz,
                                                vintara::ClaveCifrado())("VNTA12_formulari_pag1");
    } catch (const vintara::ErrorVintara&) {
    }
    return 0;
}
