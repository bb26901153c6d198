#pragma once
// The workspace: the folder that plays the role of the program folder. Chosen by --home,
// else VINTARA_HOME, else $XDG_DATA_HOME/Vintara (~/.local/share/Vintara). On first use it is
// laid out from the installed resources: folders created, code lists, templates and the
// default settings encrypted with ClaveCifrado, message tables and pictures copied.
#include <filesystem>
#include <optional>
#include <string>

namespace vintara {

class EspacioTrabajo {
public:
    explicit EspacioTrabajo(std::filesystem::path raiz);

    // --home (when given) > VINTARA_HOME > per-user data folder.
    static std::filesystem::path Elegir(const std::optional<std::filesystem::path>& home);
    // Resources folder: VINTARA_RECURSOS, else the installation's (see RutasInstalacion).
    static std::filesystem::path CarpetaRecursos();

    // Creates what is missing; never overwrites what the user already has.
    // Throws ErrorVintara when the folder cannot be written or a resource folder is missing.
    void Preparar(const std::filesystem::path& recursos = CarpetaRecursos()) const;

    const std::filesystem::path& Raiz() const { return raiz_; }
    // Workspace + folder constant (+ file name); always built through these.
    std::filesystem::path RutaSolicitudes() const;
    std::filesystem::path Carpeta(std::string_view constante) const;
    std::filesystem::path Fichero(std::string_view nombre) const;
    std::filesystem::path Documento(const std::string& nombre) const; // .zef in Sol·licituds

private:
    std::filesystem::path raiz_;
};

} // namespace vintara
