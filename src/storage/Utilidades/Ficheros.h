#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

// True when the name matches a mask with "*" (any run) and "?" (one character);
// letters are compared without regard to ASCII case, as the original file system did.
bool CoincideMascara(std::string_view nombre, std::string_view mascara);
// Appends the full path of every regular file directly in the folder whose name matches the
// mask, sorted by name. Subfolders are not visited; a missing folder adds nothing.
void ListarFicheros(const std::filesystem::path& carpeta, std::string_view mascara,
                    std::vector<std::string>& lista);
// Keeps only the file name of each entry (the part after the last "/" or "\").
void QuitarRutas(std::vector<std::string>& lista);
// Whole content of the file. Throws ErrorVintara("Error leyendo archivo: " + path).
std::string LeerFichero(const std::filesystem::path& ruta);
// Folder of the system's fonts, ending with "/".
std::string CarpetaFuentes();

} // namespace vintara
