#pragma once
// How the application's windows run the server operations: every exchange on a worker thread
// through the connection window, visible ones shown at once, silent ones only when they last.
#include <memory>

#include "server/EjecutarConexion.h"
#include "server/ThttpRTC.h"

class QWidget;

namespace vintara {

// padre: the window the connection window belongs to (the active window when null or
// hidden). The token, when given, cancels whatever exchange is running.
EjecutorConexion EjecutorVentana(QWidget* padre,
                                 std::shared_ptr<TCancelacion> cancelacion = nullptr);

} // namespace vintara
