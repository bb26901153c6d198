#pragma once
// "Comprovar configuració": the request written from the settings, the checking tool run in
// the workspace and waited for, and the request removed whatever happened.
#include <filesystem>
#include <functional>

namespace vintara {

class EspacioTrabajo;

inline constexpr const char* FicheroPeticionComprobacion = "check.xml";

// The checking tool: VINTARA_CHECKCONFIG, else vintara-checkconfig beside the running
// program, else the one of this build.
std::filesystem::path ProgramaComprobacion(const std::filesystem::path& carpetaPrograma);

// Throws ErrorVintara with the reason (settings unreadable, request not written, tool not
// started). check.xml, which holds the proxy password, is created readable by the user
// only and never outlives the call.
void ComprobarConfiguracion(const EspacioTrabajo& espacio, const std::filesystem::path& programa,
                            const std::function<void()>& alEsperar);

} // namespace vintara
