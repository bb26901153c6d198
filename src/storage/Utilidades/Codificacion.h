#pragma once
// The one place where text changes encoding. In memory every text is UTF-8; files and
// digests use Windows-1252 (print document, templates, stamps) or ISO-8859-1
// (per-participant texts) as their formats require.
#include <cstddef>
#include <string>
#include <string_view>

namespace vintara {

// UTF-8 -> Windows-1252. Characters the code page cannot hold become '?'; invalid
// UTF-8 bytes are taken as Windows-1252 characters already (never lost silently).
std::string Utf8ACp1252(std::string_view utf8);
// The same appended to out (a text converted piece by piece).
void AnadirUtf8ACp1252(std::string& out, std::string_view utf8);
// Windows-1252 -> UTF-8. The five undefined bytes map to the C1 controls, as Windows does.
std::string Cp1252AUtf8(std::string_view cp1252);
// The same appended to out (a text converted piece by piece).
void AnadirCp1252AUtf8(std::string& out, std::string_view cp1252);
// ISO-8859-1 <-> UTF-8. Characters outside Latin-1 become '?'.
std::string Utf8ALatin1(std::string_view utf8);
std::string Latin1AUtf8(std::string_view latin1);
// True when every character of the UTF-8 text exists in Windows-1252 (input fields accept
// only such text so that every stored value round-trips).
bool CabeEnCp1252(std::string_view utf8);
// Length of the run of ASCII bytes the text starts with (the same in every encoding here).
std::size_t LargoAscii(std::string_view texto);
// True when the bytes are well-formed UTF-8.
bool EsUtf8Valido(std::string_view bytes);
// Outside text of unknown encoding: UTF-8 as it comes, anything else taken as Windows-1252.
std::string Utf8OCp1252(std::string bytes);

} // namespace vintara
