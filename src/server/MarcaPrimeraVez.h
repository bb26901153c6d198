#pragma once
// The first-run marker Llistats/primera.bd: while it exists, the internet settings dialog
// proposes the system's proxy instead of the file's, and then deletes it, so it acts once.
#include <filesystem>
#include <optional>

#include "storage/EspacioTrabajo.h"

namespace vintara {

// The marker's path, found without regard to the letter case of folder and file names.
std::optional<std::filesystem::path> BuscarMarcaPrimeraVez(const EspacioTrabajo& espacio);
inline bool EsPrimeraVez(const EspacioTrabajo& espacio) {
    return BuscarMarcaPrimeraVez(espacio).has_value();
}
// Deletes the marker when present; never fails.
void BorrarMarcaPrimeraVez(const EspacioTrabajo& espacio);

} // namespace vintara
