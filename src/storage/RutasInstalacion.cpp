#include "storage/RutasInstalacion.h"

#include <system_error>

namespace vintara {
namespace fs = std::filesystem;

namespace {

// Both paths made absolute and normal, so that "/a/b/../b/c" is seen inside "/a/b".
bool Dentro(const fs::path& ruta, const fs::path& carpeta) {
    if (ruta.empty() || carpeta.empty())
        return false;
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(ruta, ec);
    const fs::path c = fs::weakly_canonical(carpeta, ec);
    auto ir = r.begin();
    for (auto ic = c.begin(); ic != c.end(); ++ic, ++ir) {
        if (ic->empty() && std::next(ic) == c.end())
            break; // trailing separator
        if (ir == r.end() || *ir != *ic)
            return false;
    }
    return true;
}

} // namespace

fs::path CarpetaEjecutable() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

RutasInstalacion RutasPara(const fs::path& carpetaEjecutable, const fs::path& carpetaCompilacion,
                           const fs::path& recursosFuente, const fs::path& jarsCompilacion,
                           const fs::path& datosRelativos) {
    if (carpetaEjecutable.empty())
        return {recursosFuente, jarsCompilacion};
    const fs::path datos = (carpetaEjecutable / datosRelativos).lexically_normal();
    std::error_code ec;
    // An installation wins even below a build folder (a scratch install for a test); the
    // source tree serves only a program that is still in its build folder. Anywhere else the
    // installed folder is the answer, also when missing, so that the error names it.
    if (!fs::is_directory(datos, ec) && Dentro(carpetaEjecutable, carpetaCompilacion))
        return {recursosFuente, jarsCompilacion};
    return {datos, datos / "java"};
}

RutasInstalacion RutasDelPrograma() {
    return RutasPara(CarpetaEjecutable(), VINTARA_DIR_COMPILACION, VINTARA_RECURSOS_DEFECTO,
                     VINTARA_JAVA_DEFECTO, VINTARA_DATOS_RELATIVOS);
}

} // namespace vintara
