#pragma once
// Runs one exchange of a request record: what the connection window does between showing
// itself and closing, without the widgets. The GUI's window passes itself as the progress
// sink and cancels through the token; the silent exchange passes neither.
#include <memory>

#include "server/ThttpRTC.h"
#include "server/tfConexion.h"

namespace vintara {

// Normalises servidor, puerto, proxyServidor and proxyPuerto in the record, posts (or gets)
// and leaves either respuesta (status 200 with a body) or codigoError/mensajeError.
void EjecutarConexion(tfConexion& conexion, SumideroProgreso* sumidero = nullptr,
                      std::shared_ptr<TCancelacion> cancelacion = nullptr);

// The bound of every exchange of this process that sets none itself (vintara-cli --timeout);
// 0: none.
void FijarLimiteConexiones(unsigned segundos);

// How the server operations run their exchanges: visible ones through the connection window
// in the GUI; the default runs every exchange silently.
using EjecutorConexion = std::function<void(tfConexion&, bool visible)>;
EjecutorConexion EjecutorSilencioso();

} // namespace vintara
