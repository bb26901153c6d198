/*
 * Answers the machine queries from maps and sets that the test fills in, so the real machine is
 * not consulted. A key that was not filled in means "not there": nothing, false or an empty list.
 * Running a program starts no process: the command line is noted and its prepared output looked
 * up.
 */
#include "storage/Utilidades/SistemaFalso.h"

namespace vintara {

namespace {

template <typename M, typename K> auto Buscar(const M& mapa, const K& clave) {
    const auto it = mapa.find(clave);
    return it == mapa.end() ? std::nullopt : std::optional(it->second);
}

} // namespace

std::optional<std::string> TSistemaFalso::VariableEntorno(const std::string& nombre) const {
    return Buscar(variables, nombre);
}

std::optional<std::filesystem::path>
TSistemaFalso::BuscarPrograma(const std::string& nombre) const {
    return Buscar(programas, nombre);
}

std::vector<std::string>
TSistemaFalso::ListarSubcarpetas(const std::filesystem::path& carpeta) const {
    return Buscar(subcarpetas, carpeta).value_or(std::vector<std::string>{});
}

bool TSistemaFalso::ExisteFichero(const std::filesystem::path& ruta) const {
    return ficheros.count(ruta) > 0;
}

std::optional<std::string> TSistemaFalso::AplicacionPorDefecto(const std::string& tipoMime) const {
    return Buscar(aplicaciones, tipoMime);
}

std::optional<std::string>
TSistemaFalso::EjecutarCapturando(const std::string& programa,
                                  const std::vector<std::string>& argumentos) const {
    std::string linea = programa;
    for (const auto& a : argumentos)
        linea += " " + a;
    // Noted before the lookup, so a command with no prepared output is listed too, although it
    // returns nothing. The joined line does not show argument limits: {"a b"} and {"a", "b"} give
    // the same key.
    ejecutados.push_back(linea);
    return Buscar(salidas, linea);
}

} // namespace vintara
