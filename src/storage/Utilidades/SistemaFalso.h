#pragma once
// A machine described by data, for tests: fill the members, hand it to the code under test.
#include <map>
#include <set>

#include "storage/Utilidades/Sistema.h"

namespace vintara {

class TSistemaFalso : public TSistema {
public:
    std::map<std::string, std::string> variables;           // environment
    std::map<std::string, std::filesystem::path> programas; // name -> path on PATH
    std::map<std::filesystem::path, std::vector<std::string>> subcarpetas;
    std::set<std::filesystem::path> ficheros;        // files that exist
    std::map<std::string, std::string> aplicaciones; // MIME type -> desktop entry
    // Program followed by its arguments, joined by single blanks -> standard output.
    std::map<std::string, std::string> salidas;
    std::optional<unsigned long long> memoriaKB;
    // Every EjecutarCapturando call, joined as in `salidas`.
    mutable std::vector<std::string> ejecutados;

    std::optional<std::string> VariableEntorno(const std::string& nombre) const override;
    std::optional<std::filesystem::path> BuscarPrograma(const std::string& nombre) const override;
    std::vector<std::string> ListarSubcarpetas(const std::filesystem::path& carpeta) const override;
    bool ExisteFichero(const std::filesystem::path& ruta) const override;
    std::optional<std::string> AplicacionPorDefecto(const std::string& tipoMime) const override;
    std::optional<std::string>
    EjecutarCapturando(const std::string& programa,
                       const std::vector<std::string>& argumentos) const override;
    std::optional<unsigned long long> MemoriaFisicaKB() const override { return memoriaKB; }
};

} // namespace vintara
