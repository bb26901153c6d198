#pragma once
// The submission mode of a document as the window decides it when opening: electronic for a
// call ending in "19", otherwise the agency's server is asked (paper when it cannot answer).
#include <filesystem>

#include "shell/EspacioTrabajo.h"

namespace vintara::cli {

bool DecidirModoDocumento(const EspacioTrabajo& espacio, const std::filesystem::path& fichero);

} // namespace vintara::cli
