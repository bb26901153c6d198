#pragma once
// The tabs of "Detall Despeses ": one first-level tab per run of lines of one category
// (holding a nested tab set "pagec_" + its name with one tab per concept), or one tab per
// line without category. Tab names must be usable as identifiers.
#include <string>
#include <string_view>
#include <vector>

#include "expenses/LineaGasto.h"

namespace vintara {

struct TPestanaConcepto {
    std::string nombre; // "FrameDespesa" n "_tab"
    std::string titulo; // the concept
    int linea = 0;      // frame number
};

struct TPestanaGasto {
    std::string nombre;         // category tab name, or the frame's tab name
    std::string titulo;         // category, or the concept for a line without category
    std::string nombreConjunto; // "pagec_" + nombre; empty when the tab holds a frame itself
    std::vector<TPestanaConcepto> conceptos;
};

// Blanks become "_", accents are removed, and any other character that is not a letter,
// digit or "_" becomes "_" too.
std::string NombrePestanaCategoria(std::string_view categoria);
std::vector<TPestanaGasto> ConstruirPestanas(const std::vector<TLineaGasto>& lineas);

} // namespace vintara
