/*
 * Works out how the window's controls start and how the inputs of an expense line look under the
 * lock. EstadoInicial turns the field and group descriptions into a state that can then be changed
 * by name; EstadoCampoLinea keeps nothing and derives its answer afresh from the line and the
 * window state.
 */
#include "form/EstadoVentana.h"

#include "form/PaginasJustificacion.h"

namespace vintara {

const TEstadoCampo& TEstadoVentana::Campo(std::string_view nombre) const {
    // Static, so the reference returned for an unknown name stays good after the call.
    static const TEstadoCampo defecto;
    const auto it = campos.find(nombre);
    return it == campos.end() ? defecto : it->second;
}

TEstadoCampo& TEstadoVentana::Campo(std::string_view nombre) {
    const auto it = campos.find(nombre);
    if (it != campos.end())
        return it->second;
    // Unlike the const version, asking for an unknown name adds it with default values, which also
    // makes two states differ when compared.
    return campos[std::string(nombre)];
}

bool TEstadoVentana::GrupoObligado(std::string_view grupo) const {
    const auto it = gruposObligados.find(grupo);
    return it != gruposObligados.end() && it->second;
}

TEstadoVentana EstadoInicial() {
    TEstadoVentana v;
    // The total and partial justification panels show only for projects that admit
    // partial justifications.
    v.Campo("PanelTotal").visible = false;
    v.Campo("PanelParcial").visible = false;
    for (const TDescripcionCampo* c : CamposJustificacion()) {
        TEstadoCampo e;
        e.obligado = c->obligado;
        e.visible = !c->oculto;
        switch (c->tipo) {
        case TipoCampo::Texto:
            // The mandatory check skips a disabled text field only when its colour is not
            // ColorBlanco, so a read-only field set up here is still checked.
            if (c->soloLectura) {
                e.habilitado = false;
                e.color = ColorBlanco;
                e.tag = TagSoloLectura;
            }
            break;
        case TipoCampo::Casilla:
        case TipoCampo::Memo:
        case TipoCampo::Imagen:
        case TipoCampo::Rejilla:
            e.color = ColorBlanco;
            break;
        case TipoCampo::Desplegable:
            break;
        }
        v.campos[std::string(c->nombre)] = e;
    }
    for (const auto& g : GruposJustificacion())
        v.gruposObligados[std::string(g.nombre)] = g.obligado;
    return v;
}

TEstadoCampo EstadoCampoLinea(const TLineaGasto& l, std::string_view campo,
                              const TEstadoVentana& v) {
    TEstadoCampo e;
    bool aplica = false;
    bool gris = false; // background of a locked input whose panel is shown
    std::string_view texto;
    // aplica tells whether the line lets the input be used; gris only matters under the lock,
    // below.
    if (campo == "xml2Incocupacio") {
        aplica = l.incrementoHabilitado;
        gris = aplica;
        texto = l.xml2Incocupacio;
    } else if (campo == "xml2Unitatspresent") {
        aplica = l.unidadesHabilitadas;
        gris = aplica;
        texto = l.xml2Unitatspresent;
    } else if (campo == "xmlCostPresentat") {
        aplica = l.costHabilitado && !l.panelCostVisible;
        gris = !l.panelCostVisible;
        texto = l.xmlCostPresentat;
    } else if (campo == "documentacio") {
        aplica = !l.panelCostVisible;
        gris = aplica;
        texto = l.documentacio;
    }
    // The lock wins over everything else, so the line's own cost colour is not used here.
    if (v.bloqueado) {
        e.habilitado = false;
        e.color = gris ? ColorGris : ColorBlanco;
        return e;
    }
    // After "Editar" these inputs are enabled only while they hold text.
    e.habilitado = aplica && (!v.desbloqueadoPorEditar || !texto.empty());
    // Unless "Editar" did the unlocking, the cost takes its colour from the line, even when the
    // input is disabled.
    if (campo == "xmlCostPresentat" && !v.desbloqueadoPorEditar)
        e.color = l.colorCoste;
    else
        e.color = e.habilitado ? ColorEditable : (aplica ? ColorBlanco : ColorGris);
    return e;
}

} // namespace vintara
