/*
 * Finds a Java command by trying several places in a fixed order, and extracts the version number
 * from the text a runtime prints. The overload that takes a workspace only fetches the stored path
 * and hands it to the other, which does the search. VersionJava works on text alone and starts
 * nothing.
 */
#include "config/DetectarJava.h"

#include "server/TConfiguracion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace fs = std::filesystem;

std::optional<fs::path> DetectarJava(const TSistema& sistema, std::string_view guardado,
                                     const fs::path& raiz) {
    // A stored path that no longer resolves is not an error: the search goes on with the next
    // place.
    if (!guardado.empty())
        if (auto java = sistema.BuscarPrograma(std::string(guardado)))
            return java;
    if (const auto home = sistema.VariableEntorno("JAVA_HOME"); home && !home->empty())
        if (auto java = sistema.BuscarPrograma((fs::path(*home) / "bin" / "java").string()))
            return java;
    if (auto java = sistema.BuscarPrograma("java"))
        return java;

    const fs::path jvm = raiz / "usr" / "lib" / "jvm";
    std::optional<fs::path> mejor;
    std::string mejorNombre;
    // With "java-17-openjdk" and "java-21-openjdk" the second wins, being greater as text. The
    // best name changes only once a java command is found inside, so a folder with a greater name
    // but no runtime does not hide a usable one.
    for (const std::string& nombre : sistema.ListarSubcarpetas(jvm)) {
        const std::string clave = Minusculas(nombre);
        if (mejor && clave <= mejorNombre)
            continue; // the first of equal names wins
        if (auto java = sistema.BuscarPrograma((jvm / nombre / "bin" / "java").string())) {
            mejor = java;
            mejorNombre = clave;
        }
    }
    return mejor;
}

std::optional<fs::path> DetectarJava(const TSistema& sistema, const EspacioTrabajo& espacio,
                                     const fs::path& raiz) {
    std::string guardado;
    const fs::path conf = espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion);
    std::error_code ec;
    if (fs::exists(conf, ec)) {
        try {
            guardado = TConfiguracion::Leer(conf).Valor("java", "valor");
        } catch (const std::exception&) {
            // A settings file that cannot be read simply stores no path.
        }
    }
    return DetectarJava(sistema, guardado, raiz);
}

std::string VersionJava(std::string_view salida) {
    // openjdk version "17.0.15" 2025-04-15 / java version "1.8.0_292" / openjdk 21 2023-09-19
    std::string_view resto = salida;
    // The quote is tried first because a quoted version also follows the word "version". For
    // "openjdk 21 2023-09-19" neither is there, so reading starts after the first space and gives
    // "21".
    if (const auto comilla = salida.find('"'); comilla != salida.npos) {
        resto = salida.substr(comilla + 1);
    } else if (const auto v = salida.find("version "); v != salida.npos) {
        resto = salida.substr(v + 8);
    } else if (const auto e = salida.find(' '); e != salida.npos) {
        resto = salida.substr(e + 1);
    }
    std::string version;
    // Stops at the first other character, so "1.8.0_292" gives "1.8.0". A dot counts only after a
    // digit; text that starts with anything else gives an empty version.
    for (char c : resto) {
        if ((c >= '0' && c <= '9') || (c == '.' && !version.empty()))
            version += c;
        else
            break;
    }
    // A dot left at the end, as in "17.", is dropped.
    while (!version.empty() && version.back() == '.')
        version.pop_back();
    return version;
}

} // namespace vintara
