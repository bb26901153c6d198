/*
 * Takes pictures of the page state, reduces two of them to their differences, and puts either side
 * of those differences back. Values carry no names in a picture: they match the field list by
 * position, and names are added when a difference is recorded. Tables and window state are
 * compared and kept whole, so a change of one cell stores both full tables.
 */
#include "form/CambioPagina.h"

#include "form/PaginasJustificacion.h"

namespace vintara {

TInstantaneaPagina TomarInstantanea(TJustificacion& j, const TEstadoVentana& estado) {
    TInstantaneaPagina i;
    const auto campos = CamposJustificacion();
    i.valores.reserve(campos.size());
    for (const TDescripcionCampo* c : campos)
        i.valores.push_back(j.Campo(c->nombre));
    i.ajutsProyecto = j.AjutsProyecto();
    i.ajutsParticipante = j.AjutsParticipante();
    i.estado = estado;
    return i;
}

TCambioPagina DiferenciaPagina(const TInstantaneaPagina& antes, const TInstantaneaPagina& despues) {
    TCambioPagina c;
    const auto campos = CamposJustificacion();
    for (std::size_t k = 0; k < campos.size(); ++k) {
        // A picture with fewer values than the field list reads as empty text from there on, so a
        // missing value and an empty one are equal.
        const std::string& a = k < antes.valores.size() ? antes.valores[k] : std::string();
        const std::string& d = k < despues.valores.size() ? despues.valores[k] : std::string();
        if (a != d)
            c.campos.push_back({std::string(campos[k]->nombre), a, d});
    }
    if (!(antes.ajutsProyecto == despues.ajutsProyecto))
        c.ajutsProyecto.emplace(antes.ajutsProyecto, despues.ajutsProyecto);
    if (!(antes.ajutsParticipante == despues.ajutsParticipante))
        c.ajutsParticipante.emplace(antes.ajutsParticipante, despues.ajutsParticipante);
    if (!(antes.estado == despues.estado))
        c.estado.emplace(antes.estado, despues.estado);
    return c;
}

void AplicarCambioPagina(TJustificacion& j, TEstadoVentana& estado, const TCambioPagina& c,
                         bool deshacer) {
    // Only recorded fields are written, so what the edit did not touch keeps its present value.
    for (const TCambioCampo& f : c.campos)
        j.PonerCampo(f.nombre, deshacer ? f.antes : f.despues);
    if (c.ajutsProyecto)
        j.AjutsProyecto() = deshacer ? c.ajutsProyecto->first : c.ajutsProyecto->second;
    if (c.ajutsParticipante)
        j.AjutsParticipante() = deshacer ? c.ajutsParticipante->first : c.ajutsParticipante->second;
    if (c.estado)
        estado = deshacer ? c.estado->first : c.estado->second;
    j.MarcarModificada();
}

} // namespace vintara
