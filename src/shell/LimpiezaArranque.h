#pragma once
// What a run killed halfway leaves behind is removed at the next start: temporary files of
// interrupted saves, private folders of the attachment check, lock files nobody holds. Only
// what belongs to a process that no longer exists (or, for older names without the
// process, what is clearly old) is touched, so a running instance keeps its files.
#include <filesystem>

namespace vintara {

class EspacioTrabajo;

void LimpiarRestos(const EspacioTrabajo& espacio);

// The private folders of the attachment check that no living process owns, in `carpeta`
// (the system's temporary folder by default).
void LimpiarRestosTemporales(
    const std::filesystem::path& carpeta = std::filesystem::temp_directory_path());

// True while the process exists (also when it belongs to another user).
bool ProcesoVivo(long pid);

} // namespace vintara
