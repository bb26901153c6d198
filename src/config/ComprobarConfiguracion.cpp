#include "config/ComprobarConfiguracion.h"

#include <system_error>

#include "config/PeticionComprobacion.h"
#include "server/TConfiguracion.h"
#include "shell/EspacioTrabajo.h"
#include "shell/IdentidadAplicacion.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Procesos.h"

#ifndef VINTARA_CHECKCONFIG_DEFECTO
#define VINTARA_CHECKCONFIG_DEFECTO ""
#endif

namespace vintara {
namespace fs = std::filesystem;

fs::path ProgramaComprobacion(const fs::path& carpetaPrograma) {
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
    // A file left by an interrupted check must not lend its permissions to the new one.
    std::error_code ec;
    fs::remove(peticion, ec);
    EscribirFicheroAtomico(peticion, PeticionComprobacion(conf));
    EjecutarYEsperar(programa.string(), {FicheroPeticionComprobacion}, espacio.Raiz(), alEsperar);
}

} // namespace vintara
