#pragma once
// How a list's cells sort and match when the user sorts a column or filters the rows: the
// view's order only, the stored rows keep theirs.
#include <string>
#include <string_view>

namespace vintara {

// <0, 0 or >0. Empty cells first; two dates (dd/mm/yyyy) by date; two amounts ("1.234,56",
// "-7") by value; anything else as CompararTextoSinCaso.
int CompararCeldas(std::string_view a, std::string_view b);

// A filter's text folded once: lower case, without accents, spaces at its ends dropped.
std::string PlegarFiltro(std::string_view filtro);
// Whether the cell holds the folded filter text, letter case and accents aside.
bool CeldaContiene(std::string_view celda, std::string_view filtroPlegado);

} // namespace vintara
