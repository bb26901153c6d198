#pragma once
// Rules for the name of a document, shared by every dialog that asks for one and by import:
// the name becomes a file name inside the documents folder and must never leave it.
#include <cstddef>
#include <string>
#include <string_view>

#include "storage/Utilidades/Errores.h"

namespace vintara {

inline constexpr std::size_t LongitudMaximaNombre = 50;

// False for " | / : < > ? \ and for control characters; the asterisk is allowed.
bool CaracterPermitidoEnNombre(char32_t c);
// True when every character of the text may be typed into a name field (also the
// Windows-1252 rule of every input field).
bool TextoPermitidoEnNombre(std::string_view texto);
// Removes surrounding blanks (spaces, tabs and other control characters).
std::string RecortarNombre(std::string_view nombre);
// The trimmed name when it can name a document: not empty, at most `maximo` characters,
// only allowed characters, no "..", not "."; otherwise TextosPanel::NombreVacio when nothing
// is left, TextosPanel::NombreNoValido, or the length message when only its length is wrong.
Resultado<std::string> NormalizarNombreSolicitud(std::string_view nombre,
                                                 std::size_t maximo = LongitudMaximaNombre);

} // namespace vintara
