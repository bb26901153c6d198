// What `java -version` prints (any runtime, any vendor, damaged output): the version read
// from it or none, never a crash.
#include <cstddef>
#include <cstdint>

#include "CarpetaFuzz.h"
#include "config/DetectarJava.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    (void)vintara::VersionJava(vintara::fuzz::Texto(datos, largo));
    return 0;
}
