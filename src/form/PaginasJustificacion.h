#pragma once
// The pages of the justification window, described once. Their order, and the order of
// the fields inside each, is the creation order that saving and printing follow.
#include <string_view>
#include <vector>

#include "form/DescripcionCampo.h"

namespace vintara {

const std::vector<TDescripcionPagina>& PaginasJustificacion();
const std::vector<TGrupoCasillas>& GruposJustificacion();
// Every field of every page in creation order.
std::vector<const TDescripcionCampo*> CamposJustificacion();
// nullptr when no page has that field.
const TDescripcionCampo* BuscarCampo(std::string_view nombre);
const TDescripcionPagina* PaginaDeCampo(std::string_view nombre);

} // namespace vintara
