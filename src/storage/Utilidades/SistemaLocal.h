#pragma once
#include "storage/Utilidades/Sistema.h"

namespace vintara {

// The machine the program runs on.
class TSistemaLocal : public TSistema {
public:
    std::optional<std::string> VariableEntorno(const std::string& nombre) const override;
    std::optional<std::filesystem::path> BuscarPrograma(const std::string& nombre) const override;
    std::vector<std::string> ListarSubcarpetas(const std::filesystem::path& carpeta) const override;
    bool ExisteFichero(const std::filesystem::path& ruta) const override;
    std::optional<std::string> AplicacionPorDefecto(const std::string& tipoMime) const override;
    std::optional<std::string>
    EjecutarCapturando(const std::string& programa,
                       const std::vector<std::string>& argumentos) const override;
    std::optional<unsigned long long> MemoriaFisicaKB() const override;
};

// What EjecutarCapturando does, optionally with the standard error mixed into the output
// (some programs, java -version among them, answer there).
std::optional<std::string> CapturarSalida(const std::string& programa,
                                          const std::vector<std::string>& argumentos,
                                          bool conErrores);

} // namespace vintara
