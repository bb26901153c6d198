#pragma once
// The per-participant XML texts are kept as Base64 of their Windows-1252 bytes behind a
// declaration that names ISO-8859-1. These two functions are the only way in and out.
#include <optional>
#include <string>
#include <string_view>

#include "storage/Xml.h"

namespace vintara {

inline constexpr std::string_view DeclaracionLatin1 =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// Declaration + markup of the document element, as Base64 of the Windows-1252 bytes.
std::string CodificarTextoParticipante(const TXml& xml);
// Same for an already serialised markup (without declaration).
std::string CodificarMarcadoParticipante(std::string_view marcadoUtf8);
// The decoded document, or nothing when the text is empty, does not decode or does not
// parse (callers treat that as absent data). The bytes are read as Windows-1252, which
// agrees with ISO-8859-1 wherever the latter defines a printable character.
std::optional<TXml> DecodificarTextoParticipante(std::string_view base64);
// The decoded text in UTF-8 (for digests and comparisons), without parsing it.
std::string TextoPlanoParticipante(std::string_view base64);
// What follows the text's XML declaration, which is skipped, not obeyed (the bytes are read
// as Windows-1252 whatever it names): the whole text when it has none, nothing when the
// declaration does not end.
std::optional<std::string_view> SinDeclaracion(std::string_view texto);

} // namespace vintara
