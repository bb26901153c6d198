/*
 * Cuts the call out of a project code and builds the form version from its last two characters.
 */
#include "storage/CodigoProyecto.h"

#include "storage/IdentidadAplicacion.h"

namespace vintara {

std::string ConvocatoriaProyecto(std::string_view codigoProyecto) {
    const auto guion = codigoProyecto.find('-');
    return guion == std::string_view::npos ? std::string()
                                           : std::string(codigoProyecto.substr(0, guion));
}

std::string VersionFormularioProyecto(std::string_view codigoProyecto) {
    std::string version(IdentidadAplicacion::VersionFormulario.substr(0, 3));
    const std::string convocatoria = ConvocatoriaProyecto(codigoProyecto);
    // Checked because substr would throw on a shorter call: "A1-7" adds "A1", while "7-1" adds
    // nothing.
    if (convocatoria.size() >= 2)
        version += convocatoria.substr(convocatoria.size() - 2);
    return version;
}

} // namespace vintara
