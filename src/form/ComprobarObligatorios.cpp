/*
 * Adds one error for each required input left empty among the controls passed in, which
 * ControlesDe can gather from the pages of one scroll. Whether an input is required comes from the
 * window state, its value from the justification. Check boxes are judged as a group, the other
 * inputs one by one.
 */
#include "form/ComprobarObligatorios.h"

#include "form/Justificacion.h"
#include "form/PaginasJustificacion.h"

namespace vintara {
namespace {

// The first box in the order of the whole field list stands for its group.
const TDescripcionCampo* PrimerMiembro(std::string_view grupo) {
    for (const TDescripcionCampo* c : CamposJustificacion())
        if (c->tipo == TipoCampo::Casilla && c->grupo == grupo)
            return c;
    return nullptr;
}

const TGrupoCasillas* BuscarGrupo(std::string_view grupo) {
    for (const auto& g : GruposJustificacion())
        if (g.nombre == grupo)
            return &g;
    return nullptr;
}

bool AlgunoMarcado(std::string_view grupo, const TJustificacion& j) {
    for (const TDescripcionCampo* c : CamposJustificacion())
        if (c->tipo == TipoCampo::Casilla && c->grupo == grupo && j.Marcada(c->nombre))
            return true;
    return false;
}

} // namespace

// An empty name gives an empty list, even if some pages have no scroll. The pointers lead to the
// page descriptors themselves, not to copies.
std::vector<const TDescripcionCampo*> ControlesDe(std::string_view scroll) {
    std::vector<const TDescripcionCampo*> v;
    for (const auto& p : PaginasJustificacion())
        if (!scroll.empty() && p.scroll == scroll)
            for (const auto& c : p.campos)
                v.push_back(&c);
    return v;
}

void ComprobarObligatorios(const std::vector<const TDescripcionCampo*>& controles,
                           const TJustificacion& j, const TEstadoVentana& estado,
                           std::string_view idioma, TListaErrores& errores) {
    const std::string& doc = j.Nombre();
    for (const TDescripcionCampo* c : controles) {
        const TEstadoCampo& e = estado.Campo(c->nombre);
        switch (c->tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
        case TipoCampo::Desplegable: {
            if (!e.obligado)
                break;
            // Only text fields skip a disabled field on the editable background.
            if (c->tipo == TipoCampo::Texto && !e.habilitado && e.color != ColorBlanco)
                break;
            // Some fields are required only once another field, named in obligadoSi, has a value.
            if (!c->obligadoSi.empty() && j.Campo(c->obligadoSi).empty())
                break;
            const std::string valor = j.Campo(c->nombre);
            // A drop-down holding "-1" counts as empty; in a text field the same characters are a
            // value.
            const bool vacio = c->tipo == TipoCampo::Desplegable ? (valor.empty() || valor == "-1")
                                                                 : valor.empty();
            if (!vacio)
                break;
            // The error can lead to another control than the empty one, but only for text fields
            // that name it.
            const std::string_view destino =
                c->tipo == TipoCampo::Texto && !c->compoFoco.empty() ? c->compoFoco : c->nombre;
            errores.AnadirError(doc, MensajeObligatorio(c->nombreCampo, idioma), 0, "", destino);
            break;
        }
        case TipoCampo::Casilla: {
            // A group of three boxes with none marked gives one error, not three. The comparison
            // is by address, so the group is checked only when the list passed in holds its first
            // box.
            if (c->grupo.empty() || PrimerMiembro(c->grupo) != c)
                break;
            const TGrupoCasillas* g = BuscarGrupo(c->grupo);
            if (g == nullptr || !estado.GrupoObligado(c->grupo) || AlgunoMarcado(c->grupo, j))
                break;
            errores.AnadirError(doc, MensajeObligatorio(g->texto, idioma), 0, "", c->nombre);
            break;
        }
        case TipoCampo::Rejilla:
        case TipoCampo::Imagen:
            break;
        }
    }
}

} // namespace vintara
