#include "shell/LimpiezaArranque.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>

#include "printing/CarpetaPrivadaTrabajo.h"
#include "storage/BloqueoFichero.h"
#include "storage/CarpetaAdjuntos.h"
#include "storage/Documento.h"
#include "storage/EscrituraAtomica.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace fs = std::filesystem;
namespace {

// Leftovers without a process in their name are removed once they are this old.
constexpr auto kAntiguo = std::chrono::minutes(10);

bool SoloDigitos(std::string_view s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool Antiguo(const fs::path& p) {
    std::error_code ec;
    const auto t = fs::last_write_time(p, ec);
    return !ec && fs::file_time_type::clock::now() - t > kAntiguo;
}

bool EsMio(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && st.st_uid == ::geteuid();
}

// ".NAME.tmp<pid>-<n>" -> pid; ".NAME.tmp<n>" -> 0; anything else -> nothing.
std::optional<long> PidTemporal(const std::string& nombre) {
    if (nombre.size() < 2 || nombre[0] != '.')
        return std::nullopt;
    const auto marca = nombre.rfind(MarcaTemporalEscritura);
    if (marca == std::string::npos || marca < 2)
        return std::nullopt;
    const std::string resto = nombre.substr(marca + MarcaTemporalEscritura.size());
    const auto guion = resto.find('-');
    if (guion == std::string::npos)
        return SoloDigitos(resto) ? std::optional<long>(0) : std::nullopt;
    if (!SoloDigitos(resto.substr(0, guion)) || !SoloDigitos(resto.substr(guion + 1)))
        return std::nullopt;
    return std::stol(resto.substr(0, guion));
}

void LimpiarCarpeta(const fs::path& carpeta) {
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::path p = it->path();
        const std::string nombre = p.filename().string();
        if (!fs::is_regular_file(fs::symlink_status(p, ec)))
            continue;
        if (const auto pid = PidTemporal(nombre)) {
            if (*pid > 0 ? !ProcesoVivo(*pid) : Antiguo(p))
                fs::remove(p, ec);
            continue;
        }
        // A lock file that can be taken has no holder: taking and letting go removes it.
        const std::string sufijo = ".lock";
        if (nombre.size() > sufijo.size() + 1 && nombre[0] == '.' &&
            nombre.compare(nombre.size() - sufijo.size(), sufijo.size(), sufijo) == 0) {
            const fs::path protegido =
                carpeta / nombre.substr(1, nombre.size() - 1 - sufijo.size());
            try {
                (void)TBloqueo::Intentar(protegido);
            } catch (const std::exception&) {
            }
        }
    }
}

// An attachment folder holds the document's attachment only; anything else is the copy of an
// attach that never reached the document, or one replaced but not yet removed. Documents
// that a window or command holds are left to it.
void LimpiarAdjuntos(const EspacioTrabajo& espacio) {
    std::error_code ec;
    const fs::path sol = espacio.RutaSolicitudes();
    for (fs::directory_iterator it(sol, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::path carpeta = it->path();
        if (!fs::is_directory(fs::symlink_status(carpeta, ec)) || fs::is_empty(carpeta, ec))
            continue;
        const fs::path doc = sol / (carpeta.filename().string() +
                                    std::string(IdentidadAplicacion::ExtensionDocumento));
        if (!fs::is_regular_file(doc, ec))
            continue;
        try {
            const auto bloqueo = TBloqueo::Intentar(doc);
            if (!bloqueo)
                continue;
            BorrarFicherosSobrantes(carpeta, TSolicitud::CampoEnFichero(doc, "ruta"));
        } catch (const std::exception&) {
            // An unreadable document keeps its folder as it is.
        }
    }
}

} // namespace

bool ProcesoVivo(long pid) {
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void LimpiarRestosTemporales(const fs::path& carpeta) {
    const std::string prefijo = "vintara-adjunto-";
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::path p = it->path();
        const std::string nombre = p.filename().string();
        if (nombre.compare(0, prefijo.size(), prefijo) != 0 || !EsMio(p))
            continue;
        const std::string resto = nombre.substr(prefijo.size());
        const auto guion = resto.find('-');
        const bool muerto = guion != std::string::npos && SoloDigitos(resto.substr(0, guion))
                                ? !ProcesoVivo(std::stol(resto.substr(0, guion)))
                                : Antiguo(p);
        if (muerto)
            fs::remove_all(p, ec);
    }
}

void LimpiarRestos(const EspacioTrabajo& espacio) {
    std::error_code ec;
    LimpiarCarpeta(espacio.Raiz());
    for (fs::directory_iterator it(espacio.Raiz(), ec), fin; !ec && it != fin; it.increment(ec))
        if (fs::is_directory(fs::symlink_status(it->path(), ec)))
            LimpiarCarpeta(it->path());
    LimpiarAdjuntos(espacio);
    try {
        // A print killed outright leaves its pages in the converter's private folder.
        LimpiarRestosConversor(espacio.Carpeta(IdentidadAplicacion::CarpetaJava));
    } catch (const std::exception&) {
        // An unreadable java/ folder: the next print reports it.
    }
    try {
        LimpiarRestosTemporales();
    } catch (const std::exception&) {
        // No temporary folder: nothing of ours can be there.
    }
}

} // namespace vintara
