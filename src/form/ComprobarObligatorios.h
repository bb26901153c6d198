#pragma once
// The mandatory-field check over a list of controls (a page's scroll box in tab order):
// every empty mandatory field and every unanswered mandatory check group becomes an entry
// of the error list; nothing stops at the first.
#include <string>
#include <string_view>
#include <vector>

#include "form/DescripcionCampo.h"
#include "form/ErroresValidacion.h"
#include "form/EstadoVentana.h"
#include "model/SalidaCampo.h"

namespace vintara {

class TJustificacion;

// idioma: the window's message language. Errors carry no container and no row.
void ComprobarObligatorios(const std::vector<const TDescripcionCampo*>& controles,
                           const TJustificacion& j, const TEstadoVentana& estado,
                           std::string_view idioma, TListaErrores& errores);

// The fields of a scroll box in tab order (empty when no page has it).
std::vector<const TDescripcionCampo*> ControlesDe(std::string_view scroll);

} // namespace vintara
