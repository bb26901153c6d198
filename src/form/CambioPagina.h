#pragma once
// Undo and redo of what the user edits on the pages of a justification (fields, check boxes,
// drop-downs, the other-aids tables): the window takes a picture of that state after each
// committed edit, and an edit keeps only what differs between two pictures.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/EstadoVentana.h"
#include "form/Justificacion.h"

namespace vintara {

struct TInstantaneaPagina {
    std::vector<std::string> valores; // one per field of the pages, in their order
    TTabla ajutsProyecto, ajutsParticipante;
    TEstadoVentana estado; // check boxes enable and disable other inputs
};

struct TCambioCampo {
    std::string nombre, antes, despues;
};

struct TCambioPagina {
    std::vector<TCambioCampo> campos;
    std::optional<std::pair<TTabla, TTabla>> ajutsProyecto, ajutsParticipante;
    std::optional<std::pair<TEstadoVentana, TEstadoVentana>> estado;
    bool Vacio() const { return campos.empty() && !ajutsProyecto && !ajutsParticipante && !estado; }
};

TInstantaneaPagina TomarInstantanea(TJustificacion& j, const TEstadoVentana& estado);
TCambioPagina DiferenciaPagina(const TInstantaneaPagina& antes, const TInstantaneaPagina& despues);
// Puts one side back (deshacer: the state before) through the same setters an edit uses.
void AplicarCambioPagina(TJustificacion& j, TEstadoVentana& estado, const TCambioPagina& c,
                         bool deshacer);

} // namespace vintara
