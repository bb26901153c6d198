#pragma once
// "Obtenir Codi TOLVI" after the validation, as the justification window runs it: the
// confirmation, the two requests through the connection window with the wait message
// between them, and on failure the warning window from which the document may be printed
// without a code.
#include <filesystem>
#include <functional>

class QWidget;

namespace vintara {

class TFPrincipal;
class TJustificacion;
struct TEstadoVentana;

struct TDocumentoAbierto {
    QWidget* ventana;
    TFPrincipal& principal;
    std::filesystem::path fichero;
    TJustificacion& j;
    TEstadoVentana& estado;
    bool telematico;
    std::function<void()> refrescar;      // the model and its state into the controls
    std::function<void()> imprimirManual; // the print of a "PresentadaM" document
};

// True when the agency accepted the data under its code.
bool ObtenerCodigoVentana(const TDocumentoAbierto& d);

} // namespace vintara
