#pragma once
// Integers of the project data (approved units) are read strictly: optional blanks and
// sign, then decimal digits only. Anything else is a conversion error.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vintara {

// An optional "+" and a whole 32-bit integer, nothing around it (callers trim as their
// format allows): message codes and the integers of the field checks.
std::optional<std::int32_t> LeerEntero32(std::string_view texto);

std::optional<long long> LeerEnteroXml(std::string_view texto);
// Same, raising ErrorVintara with a message that names the element and its value.
long long EnteroXml(std::string_view texto, std::string_view elemento);

} // namespace vintara
