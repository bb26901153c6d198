#include "help/LecturaAyuda.h"

#include <exception>

#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {
// Far above any help text; a bigger file in the help folder is damage, not help.
constexpr std::uintmax_t MaxBytesAyuda = 16u << 20;
} // namespace

std::string DecodificarTextoAyuda(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return Utf8OCp1252(std::string(bytes));
}

std::optional<std::string> LeerFicheroAyuda(const fs::path& carpetaAyuda,
                                            std::string_view fichero) {
    // A NUL would end the name early when the file is opened.
    if (fichero.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path nombre = fs::path(fichero).filename();
    if (nombre.empty() || nombre == "." || nombre == "..")
        return std::nullopt;
    try {
        return DecodificarTextoAyuda(LeerFichero(carpetaAyuda / nombre, MaxBytesAyuda, {}));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace vintara
