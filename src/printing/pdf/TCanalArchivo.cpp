/*
 * Feeds TCanal from a file through one reusable 64 KiB buffer. Each new window overwrites the
 * previous one, so pointers into it do not outlive a reload.
 */
#include "printing/pdf/TCanalArchivo.h"

#include <sys/stat.h>

#include <string>

#include "printing/pdf/MensajesPDF.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {
constexpr std::int64_t kTamanoBloque = 64 * 1024;
}

TCanalArchivo::TCanalArchivo(const std::filesystem::path& ruta) : bloque_(kTamanoBloque) {
    fichero_ = std::fopen(ruta.c_str(), "rb");
    struct stat datos {};
    if (fichero_ == nullptr || ::fstat(::fileno(fichero_), &datos) != 0 ||
        !S_ISREG(datos.st_mode)) {
        // The destructor does not run when the constructor throws, so the file is closed here.
        if (fichero_ != nullptr)
            std::fclose(fichero_);
        throw ErrorVintara(std::string(MensajesPDF::NoSeAbreFichero) + ruta.string());
    }
    tamano_ = static_cast<std::int64_t>(datos.st_size);
}

TCanalArchivo::~TCanalArchivo() {
    std::fclose(fichero_);
}

std::int64_t TCanalArchivo::Ventana(std::int64_t posicion, const unsigned char*& inicio,
                                    const unsigned char*& fin) {
    // Rounds down to a block start: position 70000 gives 65536.
    const std::int64_t base = posicion - posicion % kTamanoBloque;
    // An empty window is the failure answer if the seek below does not succeed.
    inicio = fin = bloque_.data();
    if (::fseeko(fichero_, static_cast<off_t>(base), SEEK_SET) != 0)
        return base;
    // A file that shrinks while it is read simply ends earlier.
    fin = inicio + std::fread(bloque_.data(), 1, bloque_.size(), fichero_);
    return base;
}

} // namespace vintara
