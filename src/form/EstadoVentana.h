#pragma once
// What the justification window's controls look like, as data: each field's enabled and
// visible state, background, Tag, whether it is mandatory, and how far it was moved; the
// check groups' mandatory flags, the page pictures, the agency-code displays and the lock.
// The modes, layouts and locking compute it; the GUI only applies it, and the mandatory
// check reads it.
#include <map>
#include <string>
#include <string_view>

#include "expenses/LineaGasto.h"

namespace vintara {

inline constexpr int ColorDeshabilitadoObligadoSi = 15724527;
inline constexpr int TagSoloLectura = 10;

struct TEstadoCampo {
    bool habilitado = true;
    bool visible = true;
    int color = ColorEditable;
    int tag = 0;
    bool obligado = false;
    int desplazamientoX = 0; // pixels moved right since the window was built
    int desplazamientoY = 0; // pixels moved down (negative: up)
    bool operator==(const TEstadoCampo&) const = default;
};

struct TEstadoVentana {
    // Fields of the pages plus the few other controls the rules move or hide (pickers,
    // justification panels, FEDER logos), by control name.
    std::map<std::string, TEstadoCampo, std::less<>> campos;
    std::map<std::string, bool, std::less<>> gruposObligados;
    // Picture of each page, relative to the workspace ("PNG\p1_1.png").
    std::map<std::string, std::string, std::less<>> imagenes;

    bool telematico = false;
    std::string tituloImprimir; // the main window's print command caption
    bool bloqueado = false;
    bool desbloqueadoPorEditar = false;
    // Buttons (except Bteditar and bt_visor), speed buttons, grids and toolbars.
    bool botonesHabilitados = true;
    bool codigoBarrasVisible = false;
    std::string codigoBarras; // text the barcode image encodes
    bool editarHabilitado = false;
    std::string codigoFrames; // codZEFOR_S_2 of every expense frame
    bool disenoAplicado = false;

    // An unknown name reads as a default (enabled, visible, not mandatory) control.
    const TEstadoCampo& Campo(std::string_view nombre) const;
    TEstadoCampo& Campo(std::string_view nombre);
    bool GrupoObligado(std::string_view grupo) const;
    bool operator==(const TEstadoVentana&) const = default;
};

// Every control as the page descriptions build it, before any mode or layout.
TEstadoVentana EstadoInicial();

// State of an input of an expense frame (xml2Incocupacio, xml2Unitatspresent,
// xmlCostPresentat, documentacio) under the window's lock.
TEstadoCampo EstadoCampoLinea(const TLineaGasto& l, std::string_view campo,
                              const TEstadoVentana& v);

} // namespace vintara
