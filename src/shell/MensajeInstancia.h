#pragma once
// What a second start on a workspace tells the running instance: one line, "MOSTRA" (come
// forward) or "OBRE " and the document's absolute path. The line comes from outside the
// process, so it is read with a length limit and its path checked before anything opens it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/Utilidades/Errores.h"

namespace vintara {

// The longest line read, its end of line included.
inline constexpr std::size_t kMaximoMensajeInstancia = 4096;
// The answer of an instance that took the message.
inline constexpr std::string_view kRespuestaInstancia = "D'ACORD\n";

// The line for a document (made absolute against the current folder), or for none.
std::string MensajeInstancia(const std::optional<std::filesystem::path>& documento);

// The document a line asks to open (nothing: come forward only). A line that is not one of
// the two forms, or whose path is not absolute, holds a control character, is not UTF-8 or
// does not name a regular file, is refused.
Resultado<std::optional<std::filesystem::path>> LeerMensajeInstancia(std::string_view linea);

} // namespace vintara
