#pragma once
#include <string>
#include <string_view>

namespace vintara {

// The client's own text for a failed status (400 "Petición erronea" ...); empty for codes
// without one.
std::string TextoEstadoHTTP(long estado);

// The connection window's message for a codigoError: first match of its table wins
// ("0" exactly, then substrings 403, 407, 504, 200, 404, 500, 502, 503); empty otherwise.
std::string MensajeVentanaConexion(std::string_view codigoError);

} // namespace vintara
