#pragma once
// The justification window's undo history: a committed edit of the pages becomes a step
// holding what differs between two pictures of them, an expense frame's edit a step on its
// line, and both are put back through the window. A locked document keeps no history.
#include <QObject>
#include <cstddef>
#include <functional>
#include <string>

#include "form/CambioPagina.h"

class QUndoStack;
class QWidget;

namespace vintara {

struct TEdicionLinea;
struct TLineaGasto;
struct TSolicitudVentana;

class TPuenteDeshacer : public QObject {
public:
    // What the window does for a step.
    struct Enlaces {
        // The field's name in a step's text ("Modificació de <name>").
        std::function<QString(const std::string& campo)> nombreCampo;
        // A page step was put back and shown: where it happened comes into view.
        std::function<void(const TCambioPagina&)> mostrar;
        // Puts a line step back (deshacer: as before it) where it happened.
        std::function<void(std::size_t linea, const TEdicionLinea&, bool deshacer)> aplicarLinea;
    };
    TPuenteDeshacer(QWidget* ventana, TSolicitudVentana& solicitud, Enlaces enlaces);

    QUndoStack* Historial() const { return historial_; }
    // The pages' state as of the last recorded step: an edit committed since becomes one
    // step. clave: a field being typed in, whose keys join one open step; cerrar: the field
    // was left and its step is complete.
    void RegistrarPagina(const QString& texto, const std::string& clave = {}, bool cerrar = true);
    // A step recorded by an expense frame on `linea`, one of the model's lines.
    void RegistrarLinea(const TLineaGasto& linea, const TEdicionLinea& edicion);
    void CerrarPaso();
    // Takes the state as it is without a step (saves, reloads, participant changes).
    void Rebasar();
    // Drops every step (the participant left, the document read again).
    void Limpiar();
    // The edit being made is committed as a step first.
    void Deshacer();
    void Rehacer();

private:
    void AplicarPagina(const TCambioPagina& cambio, bool deshacer);

    QWidget* ventana_;
    TSolicitudVentana& s_;
    Enlaces enlaces_;
    QUndoStack* historial_;
    TInstantaneaPagina base_;
};

} // namespace vintara
