#pragma once
// Where the installed pieces of the application are. An installed program finds them beside
// itself (<prefix>/bin/vintara -> <prefix>/share/vintara); a program run from its build
// folder uses the source tree's resources and the jars built next to it.
#include <filesystem>

namespace vintara {

struct RutasInstalacion {
    std::filesystem::path recursos; // resources laid out into a new workspace
    std::filesystem::path jars;     // the converter's and the attachment check's jars
};

// The folder of the running program (empty when the system does not tell).
std::filesystem::path CarpetaEjecutable();

// The paths for a program living in carpetaEjecutable: the installed data folder when it
// exists or when the program is outside its build tree, else the build tree's own.
// carpetaCompilacion, recursosFuente and jarsCompilacion describe the build tree this program was
// compiled in; datosRelativos is the data folder relative to the installed programs' folder.
RutasInstalacion RutasPara(const std::filesystem::path& carpetaEjecutable,
                           const std::filesystem::path& carpetaCompilacion,
                           const std::filesystem::path& recursosFuente,
                           const std::filesystem::path& jarsCompilacion,
                           const std::filesystem::path& datosRelativos);

// RutasPara for this program and the tree it was built in.
RutasInstalacion RutasDelPrograma();

} // namespace vintara
