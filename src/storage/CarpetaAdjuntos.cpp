/*
 * Locates a document's attachment folder, lists what it holds besides one kept file, and deletes
 * those extras.
 */
#include "storage/CarpetaAdjuntos.h"

#include <algorithm>
#include <system_error>

namespace vintara {
namespace fs = std::filesystem;

fs::path CarpetaAdjuntos(const fs::path& rutaSolicitudes, const std::string& nombreDocumento) {
    return rutaSolicitudes / fs::path(nombreDocumento);
}

std::vector<std::string> FicherosSobrantes(const fs::path& carpeta, std::string_view ruta) {
    std::vector<std::string> nombres;
    std::error_code ec;
    // A missing folder sets ec and the loop is skipped; an error midway ends the list with the
    // names read so far.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre != ruta)
            nombres.push_back(nombre);
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

void BorrarFicherosSobrantes(const fs::path& carpeta, std::string_view ruta) {
    std::error_code ec;
    for (const auto& nombre : FicherosSobrantes(carpeta, ruta)) {
        const fs::path p = carpeta / nombre;
        // symlink_status does not follow links: a real subfolder stays, a link to a folder is
        // removed as a link.
        if (!fs::is_directory(fs::symlink_status(p, ec)))
            fs::remove(p, ec); // what cannot be removed now goes at a later save
    }
}

} // namespace vintara
