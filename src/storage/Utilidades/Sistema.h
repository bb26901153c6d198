#pragma once
// What the application asks of the machine it runs on (environment, programs on PATH, the
// desktop's handlers, memory). Java and PDF viewer detection go through this interface so
// that their tests run on a TSistemaFalso instead of the real machine.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vintara {

class TSistema {
public:
    virtual ~TSistema() = default;

    virtual std::optional<std::string> VariableEntorno(const std::string& nombre) const = 0;
    // Full path of an executable found on PATH (a name with "/" is checked as it stands).
    virtual std::optional<std::filesystem::path>
    BuscarPrograma(const std::string& nombre) const = 0;
    // Names of the folder's subfolders, sorted; empty when it cannot be read.
    virtual std::vector<std::string>
    ListarSubcarpetas(const std::filesystem::path& carpeta) const = 0;
    virtual bool ExisteFichero(const std::filesystem::path& ruta) const = 0;
    // Desktop entry of the default handler of a MIME type ("org.gnome.Evince.desktop"),
    // as `xdg-mime query default` reports it.
    virtual std::optional<std::string> AplicacionPorDefecto(const std::string& tipoMime) const = 0;
    // Standard output of a program run with an argument vector (no shell), or nothing when it
    // cannot be started, fails or does not end in time.
    virtual std::optional<std::string>
    EjecutarCapturando(const std::string& programa,
                       const std::vector<std::string>& argumentos) const = 0;
    // Total physical memory in kilobytes, or nothing when it cannot be read.
    virtual std::optional<unsigned long long> MemoriaFisicaKB() const = 0;
};

} // namespace vintara
