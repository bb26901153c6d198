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

// A text folded once for that order, so that sorting many items does not fold both texts
// on every comparison: comparing keys gives what CompararTextoSinCaso gives.
struct ClaveTextoSinCaso {
    std::string plegado;    // lower case, without accents
    std::string minusculas; // lower case

    explicit ClaveTextoSinCaso(std::string_view texto);
    friend bool operator<(const ClaveTextoSinCaso& a, const ClaveTextoSinCaso& b) {
        if (const int c = a.plegado.compare(b.plegado); c != 0)
            return c < 0;
        return a.minusculas < b.minusculas;
    }
};

} // namespace vintara
