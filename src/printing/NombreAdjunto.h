#pragma once
// Names of the attached report: the test a chosen path must pass, the cleaned name it is
// stored under, and the one way to turn the stored name into a path.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vintara {

// The path contains ".pdf" or ".PDF" somewhere (case as written: ".Pdf" alone fails).
bool EsNombrePDF(std::string_view ruta);

// The name without its last four characters, keeping only A-Z, a-z and 0-9 and turning
// à á ä è é ë ì í ï ò ó ö ù ú ü (and their capitals) into the bare vowel, then the extension
// from the last ".". "Memòria Final (2).pdf" -> "MemoriaFinal2.pdf". The extension keeps
// only letters and digits too, so the result is always a plain file name.
std::string LimpiarNombreAdjunto(std::string_view nombre);

// carpeta / ruta when ruta is a plain file name (not empty, no "/" or "\", not "." or "..",
// no control characters). A name that would leave the attachment folder, as an imported
// document could carry, names no file at all.
std::optional<std::filesystem::path> RutaAdjunto(const std::filesystem::path& carpeta,
                                                 std::string_view ruta);

} // namespace vintara
