/*
 * Finds and deletes the first-run marker inside the workspace, matching the folder and then the
 * file by lower-cased name. Errors while looking are treated as "no marker", so callers have no
 * failure to handle.
 */
#include "server/MarcaPrimeraVez.h"

#include <system_error>

#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

// If two entries differ only in case, the first in directory order wins, and that order is
// unspecified. A folder that cannot be opened sets ec, the loop does not start and the result is
// empty.
std::optional<fs::path> BuscarSinMayusculas(const fs::path& carpeta, std::string_view nombre) {
    const std::string buscado = Minusculas(nombre);
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
        if (Minusculas(it->path().filename().string()) == buscado)
            return it->path();
    return std::nullopt;
}

} // namespace

std::optional<fs::path> BuscarMarcaPrimeraVez(const EspacioTrabajo& espacio) {
    std::string listados(IdentidadAplicacion::CarpetaListados);
    // Entry names carry no trailing slash, so a constant that ends in one would never match
    // without this.
    while (!listados.empty() && listados.back() == '/')
        listados.pop_back();
    const auto carpeta = BuscarSinMayusculas(espacio.Raiz(), listados);
    if (!carpeta)
        return std::nullopt;
    auto marca = BuscarSinMayusculas(*carpeta, IdentidadAplicacion::FicheroPrimeraVez);
    std::error_code ec;
    // A folder of that name is not the marker.
    if (marca && !fs::is_regular_file(*marca, ec))
        return std::nullopt;
    return marca;
}

void BorrarMarcaPrimeraVez(const EspacioTrabajo& espacio) {
    if (const auto marca = BuscarMarcaPrimeraVez(espacio)) {
        std::error_code ec;
        fs::remove(*marca, ec);
    }
}

} // namespace vintara
