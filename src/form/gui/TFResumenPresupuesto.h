#pragma once
// "Resum del pressupost": a window of the document window that sets, per participant and per
// budget line, the approved cost beside the presented one, with a bar, the difference and the
// line's standing, and totals per participant and for the project. It follows the document
// as its lines change and prints through the print preview.
#include <QWidget>
#include <functional>

#include "operations/ResumenPresupuesto.h"

class QPushButton;
class QTableWidget;
class QTimer;

namespace vintara {

struct TSolicitudVentana;

class TFResumenPresupuesto : public QWidget {
    Q_OBJECT
public:
    // A window of its own, closed with `ventana` (the document window).
    TFResumenPresupuesto(QWidget* ventana, TSolicitudVentana& solicitud);

    QTableWidget* Tabla() const { return tabla_; }
    const TResumenPresupuesto& Resumen() const { return resumen_; }

    // Figures again from the document, now.
    void Actualizar();
    // Something in the document changed: the figures follow shortly (changes in a row come
    // as one), or when the window is next shown.
    void Programar();
    // "Imprimir...": the overview as it stands, through the print preview.
    void Imprimir();
    // What a double click on a line's row does: participant row (from 1), line (from 0).
    using IrALinea = std::function<void(int participante, int linea)>;
    void PonerIrALinea(IrALinea ir) { irALinea_ = std::move(ir); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Volcar();

    TSolicitudVentana& s_;
    QTableWidget* tabla_;
    QPushButton* imprimir_;
    QTimer* retraso_;
    TResumenPresupuesto resumen_;
    IrALinea irALinea_;
    bool pendiente_ = true;
    bool colocada_ = false;
};

} // namespace vintara
