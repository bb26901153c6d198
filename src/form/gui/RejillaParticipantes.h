#pragma once
// The participants grid and the commands on the participant shown: choosing another (asking
// whether to keep the changes of the one left), "Desa participant" (Ctrl+D) and "Valida
// participant" (Ctrl+A); and the participant's cost and state, which follow its expense
// lines.
#include <QObject>

class QTableWidget;
class QWidget;

namespace vintara {

class TDetalleGastos;
class TOrdenesDocumento;
class TPaginasVentana;
class TPuenteDeshacer;
struct TSolicitudVentana;

class TRejillaParticipantes : public QObject {
public:
    // Takes over the grid and the participant commands of the pages.
    TRejillaParticipantes(QWidget* ventana, TSolicitudVentana& solicitud, TPaginasVentana& paginas,
                          TDetalleGastos& detalle, TOrdenesDocumento& ordenes,
                          TPuenteDeshacer& deshacer);

    QTableWidget* Grid() const { return grid_; }
    // The rows, the participant shown in bold, and its total cost.
    void Volcar();
    // Loads the participant of row `fila` (1 the first), after asking whether to keep the
    // changes of the one shown.
    void Seleccionar(int fila);
    // Stores the participant shown into the document's participants table.
    void GuardarActual();
    // The cover's totals added up again from every participant's data, as stored now.
    void ComprobarTotalesPortada();

private:
    // "Desa participant": as the main window's save, refused on a locked document.
    void Desa();
    void ValidarActual();
    void AlCambiarGasto();
    void VolcarTotales();

    QWidget* ventana_;
    TSolicitudVentana& s_;
    TPaginasVentana& paginas_;
    TDetalleGastos& detalle_;
    TOrdenesDocumento& ordenes_;
    TPuenteDeshacer& deshacer_;
    QTableWidget* grid_;
};

} // namespace vintara
