#pragma once
// The projects the test agency knows: read once at start from proyectos.txt and the project
// form XML answers beside it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vintara::agencia {

enum class EstadoProyecto { Justificable, NoJustificable, ServicioCaido };

struct ProyectoAgencia {
    std::string codigo;
    std::string codigoWeb;
    EstadoProyecto estado = EstadoProyecto::Justificable;
    bool telematico = false;
    std::string datos; // project form XML answer, as stored
};

class CatalogoProyectos {
public:
    // Throws ErrorVintara naming the file and line of the first fault.
    static CatalogoProyectos Cargar(const std::filesystem::path& carpeta);

    const ProyectoAgencia* Buscar(const std::string& codigo) const;
    // A call (the project code's part before "-") is electronic when one of its projects is.
    bool ConvocatoriaTelematica(const std::string& prefijo) const;
    std::size_t Tamano() const { return proyectos_.size(); }

private:
    std::map<std::string, ProyectoAgencia> proyectos_;
};

// The project code's part before its first "-" (the whole code when it has none).
std::string PrefijoConvocatoria(const std::string& codigoProyecto);

} // namespace vintara::agencia
