#pragma once
// Printing without a server code: when the agency could not give one, the document takes a
// locally made code and the state "PresentadaM", locked, so that it prints as such.
#include <filesystem>
#include <string>

#include "server/CodigoLocal.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

class TJustificacion;
struct TEstadoVentana;

// Saves the participant shown, sets the local code of t and the state in the window's
// document and the window state (code displays "VNT " + code, no barcode, locked), and saves
// the document with its new stamp. On failure the document on disk and in the window stay as
// they were and the reason is returned.
Resultado<std::string> PresentarSinCodigo(const std::filesystem::path& fichero, TJustificacion& j,
                                          TEstadoVentana& ventana, double t = FechaHoraActual());

} // namespace vintara
