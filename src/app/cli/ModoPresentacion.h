#pragma once
// The submission mode of a document as the window decides it when opening: electronic for a
// call ending in "19", otherwise the agency's server is asked (paper when it cannot answer).
#include <filesystem>
#include <optional>

#include "app/cli/Comandos.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::cli {

bool DecidirModoDocumento(const EspacioTrabajo& espacio, const std::filesystem::path& fichero);

// --paper / --telematic fix the mode instead.
inline constexpr OpcionCli kOpcionPaper{
    "--paper", "", "Presentació en paper, sense preguntar-ho al servidor.", "modalitat"};
inline constexpr OpcionCli kOpcionTelematica{
    "--telematic", "", "Presentació telemàtica, sense preguntar-ho al servidor.", "modalitat"};
// The mode given on the command line, if any.
std::optional<bool> ModoIndicado(const Contexto& ctx);

} // namespace vintara::cli
