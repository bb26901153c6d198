// The saved import profiles and the `--map` text of vintara-cli import: whatever a user
// wrote there, read into profiles or a mapping (or refused), and the profiles read are
// written out again; never a crash.
#include <cstddef>
#include <cstdint>

#include "CarpetaFuzz.h"
#include "expenses/PerfilImportacion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const auto texto = vintara::fuzz::Texto(datos, largo);
    (void)vintara::LeerMapeo(texto);
    const auto perfiles = vintara::LeerPerfiles(texto);
    (void)vintara::LeerPerfiles(vintara::SerializarPerfiles(perfiles));
    return 0;
}
