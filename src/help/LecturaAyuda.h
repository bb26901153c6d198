#pragma once
// Reading a help text of the help folder: the callers name the file, the folder is the
// workspace's.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vintara {

// The bytes of a help file as the program's text: UTF-8 without its byte-order mark or, when
// they are not valid UTF-8, Windows-1252 (the code page of the workspace's other texts).
std::string DecodificarTextoAyuda(std::string_view bytes);

// The help folder's file of that name. Only the name's last component is looked for, inside
// the folder, so that no name leaves it. Nothing when it is not a readable regular file.
std::optional<std::string> LeerFicheroAyuda(const std::filesystem::path& carpetaAyuda,
                                            std::string_view fichero);

} // namespace vintara
