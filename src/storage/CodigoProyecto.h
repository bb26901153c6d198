#pragma once
// Pieces of a project code ("ABC12-345") that the requests and the document header use.
#include <string>
#include <string_view>

namespace vintara {

// The part before the first "-": the call ("ABC12"). Empty when the code has no "-".
std::string ConvocatoriaProyecto(std::string_view codigoProyecto);
// "VNT" and the two characters just before the first "-": "VNT12"; "VNT" alone when there
// are not two.
std::string VersionFormularioProyecto(std::string_view codigoProyecto);

} // namespace vintara
