// The text of another writer's lock file (any bytes, any length): who holds it is read into
// a line fit for a message, or the lock counts as free.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "CarpetaFuzz.h"
#include "storage/BloqueoFichero.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    const auto documento = carpeta.raiz / "Prova.zef";
    const auto marca = vintara::FicheroBloqueo(documento);
    vintara::fuzz::Escribir(marca, vintara::fuzz::Texto(datos, largo));
    // Held through another open file, as another writer would: only then is the text read.
    const int fd = ::open(marca.c_str(), O_RDONLY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        std::abort();
    const auto titular = vintara::TitularBloqueo(documento);
    ::close(fd);
    if (!titular)
        std::abort();
    (void)vintara::TextoBloqueado("La sol·licitud", *titular);
    return 0;
}
