#pragma once
// Integers of the project data (approved units) are read strictly: optional blanks and
// sign, then decimal digits only. Anything else is a conversion error.
#include <optional>
#include <string_view>

namespace vintara {

std::optional<long long> LeerEnteroXml(std::string_view texto);
// Same, raising ErrorVintara with a message that names the element and its value.
long long EnteroXml(std::string_view texto, std::string_view elemento);

} // namespace vintara
