#pragma once
// The one text order used to sort categories, concepts and countries of the project data:
// case and accents are ignored first (Ç sorts with C, à with a); texts equal under that
// are ordered by their lower-case form so that the order is total and stable.
#include <string>
#include <string_view>

namespace vintara {

// <0, 0 or >0. Texts that differ only in letter case compare equal.
int CompararTextoSinCaso(std::string_view a, std::string_view b);
inline bool MismoTextoSinCaso(std::string_view a, std::string_view b) {
    return CompararTextoSinCaso(a, b) == 0;
}

} // namespace vintara
