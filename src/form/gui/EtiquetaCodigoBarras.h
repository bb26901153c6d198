#pragma once
// The barcode of the cover page: the code the window state holds, drawn at twice its size.
class QLabel;

namespace vintara {

struct TEstadoVentana;

// Shown or hidden as the state says; nothing when etiqueta is null.
void MostrarCodigoBarras(QLabel* etiqueta, const TEstadoVentana& estado);

} // namespace vintara
