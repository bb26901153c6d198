#pragma once
// The grids the justification keeps: the participants grid with its eight columns (two of
// them the participant's kept XML texts) and the eleven-column tables of other aids.
#include "storage/Utilidades/Rejilla.h"

namespace vintara {

enum ColumnaParticipante {
    cpaCodigo = 0,    // codipart
    cpaNombre,        // nom
    cpaEstado,        // "NO VALIDADA" / "VALIDADA"
    cpaCoste,         // presented cost (amount text)
    cpaFormulario,    // project form text (Base64)
    cpaJustificacion, // justification text (Base64)
    cpaNif,           // nif
    cpaDeclaraciones  // "S" when the participant has a declarations page
};

inline constexpr const char* EstadoValidada = "VALIDADA";
inline constexpr const char* EstadoNoValidada = "NO VALIDADA";

TTabla NuevaTablaParticipantes();
TTabla NuevaTablaAjuts();
// Sums of columns 4, 6, 7, 8 and 9 of an other-aids table ("0,00" when empty).
std::vector<std::string> TotalesAjuts(const TTabla& ajuts);

} // namespace vintara
