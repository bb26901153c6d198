/*
 * Turns the stored settings into a request file and runs a separate checking program on it.
 * ComprobarConfiguracion arms its clean-up first, then reads the settings, writes the request
 * through EscribirPrivado and waits for the program. ProgramaComprobacion only chooses a program;
 * the one to run comes in as a parameter.
 */
#include "config/ComprobarConfiguracion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "config/PeticionComprobacion.h"
#include "server/TConfiguracion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Procesos.h"

#ifndef VINTARA_CHECKCONFIG_DEFECTO
#define VINTARA_CHECKCONFIG_DEFECTO ""
#endif

namespace vintara {
namespace fs = std::filesystem;

namespace {

// The request holds the proxy password: readable by the user only, created anew (a file
// left by an interrupted check does not lend it its permissions).
void EscribirPrivado(const fs::path& destino, const std::string& bytes) {
    std::error_code ec;
    // O_EXCL below refuses an existing name, so a leftover has to go first. A failed removal is
    // ignored here because the open then fails and is reported.
    fs::remove(destino, ec);
    const int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool bien = fd >= 0;
    // write may take only part of the data: if 60 of 100 bytes go out, the next turn starts at
    // offset 60 with 40 left. An interrupted call is repeated without advancing.
    for (std::size_t hecho = 0; bien && hecho < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0 && errno == EINTR)
            continue;
        bien = n > 0;
        if (bien)
            hecho += static_cast<std::size_t>(n);
    }
    // Saved before close, which may overwrite errno.
    const int err = errno;
    if (fd >= 0 && ::close(fd) != 0)
        bien = false;
    if (!bien)
        throw ErrorVintara("Error escrivint el fitxer " + destino.string() + ": " +
                           std::strerror(err));
}

} // namespace

fs::path ProgramaComprobacion(const fs::path& carpetaPrograma) {
    // Taken as it stands, with no test that the file exists; an empty value counts as unset.
    if (const char* v = std::getenv("VINTARA_CHECKCONFIG"); v && *v)
        return v;
    std::error_code ec;
    const fs::path junto = carpetaPrograma / "vintara-checkconfig";
    if (!carpetaPrograma.empty() && fs::is_regular_file(junto, ec))
        return junto;
    const fs::path defecto = VINTARA_CHECKCONFIG_DEFECTO;
    if (!defecto.empty() && fs::is_regular_file(defecto, ec))
        return defecto;
    return "vintara-checkconfig"; // looked for on PATH
}

void ComprobarConfiguracion(const EspacioTrabajo& espacio, const fs::path& programa,
                            const std::function<void()>& alEsperar) {
    const fs::path peticion = espacio.Fichero(FicheroPeticionComprobacion);
    // Declared before anything that can throw, so both files go even when the settings cannot be
    // read. The error_code overloads keep the destructor from throwing while an exception unwinds.
    struct Limpieza {
        fs::path peticion, confXml;
        ~Limpieza() {
            std::error_code ec;
            fs::remove(peticion, ec);
            fs::remove(confXml, ec);
        }
    } limpieza{peticion, espacio.Fichero("conf.xml")};

    const TConfiguracion conf =
        TConfiguracion::Leer(espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion));
    EscribirPrivado(peticion, PeticionComprobacion(conf));
    EjecutarYEsperar(programa.string(), {FicheroPeticionComprobacion}, espacio.Raiz(), alEsperar);
}

} // namespace vintara
