#pragma once
// Message catalogue: field checks report a code, the window turns it into a text here.
// The texts live in the workspace, one table per language: "Zuldor_ca.msg" ("cat") and
// "Zuldor_sp.msg" ("es"), each line `code<TAB>text` in UTF-8.
#include <filesystem>
#include <string>
#include <string_view>

namespace vintara {

inline constexpr std::string_view FicheroMensajesCatalan = "Zuldor_ca.msg";
inline constexpr std::string_view FicheroMensajesCastellano = "Zuldor_sp.msg";

// Codes the field checks and the number and date parsers produce.
inline constexpr std::string_view CodigosMensaje[] = {
    "1001", "1002", "2002", "2004", "2005", "2007", "2008", "2011", "2013", "2017", "2020", "2023"};

// The text of a message code in a language ("cat" or "es"). A missing table or an unknown
// language gives the fixed texts shown in its place; a code without text gives "No Definido";
// "es" never reads its table (only its presence counts). Throws ErrorVintara when the code is
// not an integer (a programming error: every code the checks produce is one).
std::string ObtenerMensaje(std::string_view codigo, std::string_view idioma,
                           const std::filesystem::path& carpetaPrograma);

} // namespace vintara
