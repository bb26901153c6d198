#pragma once
#include <string>
#include <string_view>

#include "server/tfConexion.h"

namespace vintara {

// The client's own text for a failed status (400 "Petición erronea" ...); empty for codes
// without one.
std::string TextoEstadoHTTP(long estado);

// The connection window's message for a codigoError: first match of its table wins
// ("0" exactly, then substrings 403, 407, 504, 200, 404, 500, 502, 503); empty otherwise.
std::string MensajeVentanaConexion(std::string_view codigoError);

// Why an exchange without a status gave no answer, in the user's words: the reason named
// where a message would otherwise end with nothing.
std::string TextoMotivoFallo(MotivoFallo motivo);
// The same with what the record knows besides the kind: the proxy that failed (proxyUsado),
// how long the time-out that ran out waited, which check the certificate failed.
std::string TextoMotivoFallo(const tfConexion& c);

} // namespace vintara
