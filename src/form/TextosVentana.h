#pragma once
// Texts the justification window shows of its own (the rules' texts live with the rules).
#include <string_view>

namespace vintara {

inline constexpr std::string_view TextoDocumentoBloqueado =
    "La sol·licitud està presentada i bloquejada: no es pot modificar. Si ha de fer canvis, "
    "premi el botó \"Editar\".";

} // namespace vintara
