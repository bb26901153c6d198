#pragma once
// Texts the justification window shows of its own (the rules' texts live with the rules).
#include <string_view>

namespace vintara {

inline constexpr std::string_view TextoDocumentoBloqueado =
    "La sol·licitud està presentada i bloquejada: no es pot modificar. Si ha de fer canvis, "
    "premi el botó \"Editar\".";

// The wait window while a document is read: followed by its name and "…".
inline constexpr std::string_view TextoObrintSolicitud = "S'està obrint la sol·licitud ";

inline constexpr std::string_view TextoPanelTotal =
    "Aquest projecte ja ha presentat justificacions parcials: aquesta és la justificació total "
    "de les despeses del projecte.";
inline constexpr std::string_view TextoPanelParcial =
    "Aquest projecte admet justificacions parcials: indiqui si presenta la justificació total o "
    "una de parcial i, en aquest cas, el número de pagament.";

} // namespace vintara
