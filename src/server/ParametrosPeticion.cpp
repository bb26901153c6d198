#include "server/ParametrosPeticion.h"

#include "storage/CodigoProyecto.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Textos.h"

namespace vintara {
namespace {

// The application's fixed code, not the codigoProyecto argument of the functions below, which
// travels as "codiexp" or, through ConvocatoriaProyecto, as "convocatoria".
std::string Proyecto() {
    return "proyecto=" + std::string(IdentidadAplicacion::CodigoProyecto);
}
std::string Version() {
    return "version=" + std::string(IdentidadAplicacion::VersionPrograma);
}

} // namespace

std::vector<std::string> ParametrosRecuperarDatos(const std::string& codigoProyecto,
                                                  const std::string& codigoWeb) {
    // Only this request derives "aplicacion" from the project code; the others receive its value
    // from the caller.
    return {Proyecto(), "aplicacion=" + VersionFormularioProyecto(codigoProyecto), Version(),
            "codiexp=" + codigoProyecto, "codiweb=" + codigoWeb};
}

std::vector<std::string> ParametrosTelematica(const std::string& convocatoria) {
    // Unlike the other three requests, this one carries no version.
    return {Proyecto(), "aplicacion=" + convocatoria};
}

std::vector<std::string> ParametrosObtenerCodigo(const std::string& versionform,
                                                 const std::string& nif) {
    return {Proyecto(), "aplicacion=" + versionform, Version(), "origen=" + RellenarCeros(nif, 9)};
}

std::vector<std::string> ParametrosEnviarDatos(const std::string& versionform,
                                               const std::string& codigo,
                                               const ImpresoEmpaquetado& impreso,
                                               const std::string& codigoProyecto) {
    // "xml" and "comprobacion" must come from the same ImpresoEmpaquetado, since the MD5 is that
    // of the compressed bytes inside "xml".
    return {Proyecto(),
            "aplicacion=" + versionform,
            Version(),
            "codZEFOR=" + codigo,
            "xml=" + impreso.xml,
            "comprobacion=" + impreso.comprobacion,
            "convocatoria=" + ConvocatoriaProyecto(codigoProyecto)};
}

} // namespace vintara
