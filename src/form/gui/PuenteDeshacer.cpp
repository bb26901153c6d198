/*
 * Turns edits into steps on a QUndoStack and plays them back. Page edits are found by comparing
 * base_, the last snapshot of the model and window state, with a fresh one; the difference becomes
 * the step and base_ moves forward. Expense line edits arrive ready made and are stored with the
 * line's index. Code that changes the pages without wanting a step must call Rebasar afterwards,
 * or the next RegistrarPagina would record that change as an edit.
 */
#include "form/gui/PuenteDeshacer.h"

#include <QUndoStack>

#include "expenses/gui/TFrameDespesa.h"
#include "form/gui/ComandoDeshacer.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/SolicitudVentana.h"

namespace vintara {

TPuenteDeshacer::TPuenteDeshacer(QWidget* ventana, TSolicitudVentana& solicitud, Enlaces enlaces)
    : ventana_(ventana), s_(solicitud), enlaces_(std::move(enlaces)),
      historial_(new QUndoStack(ventana)) {
    historial_->setUndoLimit(1000);
}

void TPuenteDeshacer::Rebasar() {
    if (!s_.j)
        return;
    base_ = TomarInstantanea(*s_.j, s_.estado);
    if (s_.estado.bloqueado)
        historial_->clear();
}

void TPuenteDeshacer::Limpiar() {
    historial_->clear();
    Rebasar();
}

// index() counts the steps applied, so the latest one sits at index() - 1: with 3 applied,
// command(2) is closed.
void TPuenteDeshacer::CerrarPaso() {
    if (historial_->index() > 0)
        if (auto* c = dynamic_cast<TComandoDeshacer*>(
                const_cast<QUndoCommand*>(historial_->command(historial_->index() - 1))))
            c->Cerrar();
}

void TPuenteDeshacer::RegistrarPagina(const QString& texto, const std::string& clave, bool cerrar) {
    if (!s_.j || s_.volcando || s_.cargando || s_.estado.bloqueado)
        return;
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        TInstantaneaPagina ahora = TomarInstantanea(*s_.j, s_.estado);
        TCambioPagina cambio = DiferenciaPagina(base_, ahora);
        base_ = std::move(ahora);
        if (cambio.Vacio()) {
            if (cerrar)
                CerrarPaso();
            return;
        }
        QString nombre = texto;
        if (nombre.isEmpty() && !cambio.campos.empty())
            nombre = QStringLiteral("Modificació de ") +
                     enlaces_.nombreCampo(cambio.campos.front().nombre);
        historial_->push(new TComandoDeshacer(
            nombre, [this, c = std::move(cambio)](bool deshacer) { AplicarPagina(c, deshacer); },
            clave.empty() ? std::string() : "p:" + clave));
        if (cerrar)
            CerrarPaso();
    });
}

void TPuenteDeshacer::AplicarPagina(const TCambioPagina& cambio, bool deshacer) {
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        if (!s_.j)
            return;
        AplicarCambioPagina(*s_.j, s_.estado, cambio, deshacer);
        s_.volcar();
        // Without a new snapshot here, the next RegistrarPagina would record the restored values
        // as a fresh edit.
        base_ = TomarInstantanea(*s_.j, s_.estado);
        enlaces_.mostrar(cambio);
    });
}

void TPuenteDeshacer::RegistrarLinea(const TLineaGasto& linea, const TEdicionLinea& edicion) {
    if (!s_.j || s_.estado.bloqueado)
        return;
    const auto& lineas = s_.j->Lineas();
    const TLineaGasto* l = &linea;
    // The line must lie in the model's own vector, because the step keeps its position: a pointer
    // would dangle once the lines are reallocated.
    if (lineas.empty() || l < lineas.data() || l >= lineas.data() + lineas.size())
        return;
    const auto indice = static_cast<std::size_t>(l - lineas.data());
    if (edicion.lista || edicion.antes != edicion.despues)
        historial_->push(new TComandoDeshacer(
            edicion.texto,
            [this, indice, e = edicion](bool d) { enlaces_.aplicarLinea(indice, e, d); },
            edicion.lista ? std::string() : "l:" + std::to_string(indice) + ":" + edicion.campo));
    if (edicion.lista || edicion.cerrar)
        CerrarPaso();
}

void TPuenteDeshacer::Deshacer() {
    RegistrarPagina({});
    CerrarPaso();
    historial_->undo();
}

// If RegistrarPagina finds a pending edit, its push discards the steps that could be redone, and
// redo() then does nothing.
void TPuenteDeshacer::Rehacer() {
    RegistrarPagina({});
    CerrarPaso();
    historial_->redo();
}

} // namespace vintara
