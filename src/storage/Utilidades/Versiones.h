#pragma once
#include <string_view>

namespace vintara {

// Dotted versions of up to four numbers, compared from the left: -1 when a is lower, 1 when
// higher, 0 when equal. Missing parts count as 0, a non-numeric part as 0; a version with
// more than four parts (or any other failure) gives 0.
int CompararVersiones(std::string_view a, std::string_view b);

} // namespace vintara
