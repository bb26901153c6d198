#pragma once
// The attachment folder of a document: NAME beside NAME.zef in the documents folder. It lives
// on this floor because the document's own save and the start-up clean-up tidy it, while
// attaching and checking a report belong to the printing side.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

// Documents folder + document name.
std::filesystem::path CarpetaAdjuntos(const std::filesystem::path& rutaSolicitudes,
                                      const std::string& nombreDocumento);

// Names of the files of the attachment folder other than ruta (none when the folder does
// not exist), and their removal when the document is saved or closed.
std::vector<std::string> FicherosSobrantes(const std::filesystem::path& carpetaAdjuntos,
                                           std::string_view ruta);
void BorrarFicherosSobrantes(const std::filesystem::path& carpetaAdjuntos, std::string_view ruta);

} // namespace vintara
