#pragma once
// The justification window: one document shown as tabs built from the page descriptions,
// the participants grid and the expense frames of the participant shown. Everything it
// shows comes from the TJustificacion model and its window state; the window only passes
// the user's edits and commands to the core and shows the results.
//
// The window coordinates the parts that do that work, each in its own file: the pages
// (TPaginasVentana), the expense tabs (TDetalleGastos), the participants grid
// (TRejillaParticipantes), the other-aids tables (TRejillasOtrasAyudas), the attachment panel
// (TPanelAdjunto), the field help (TAyudaCampos), the undo history (TPuenteDeshacer) and the
// document commands (TOrdenesDocumento). It keeps what belongs to the window as a whole:
// its keys and events, closing, going to a field, and showing everything again.
#include <QWidget>
#include <string>
#include <vector>

#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/gui/AyudaCampos.h"
#include "form/gui/DetalleGastos.h"
#include "form/gui/OrdenesDocumento.h"
#include "form/gui/PaginasVentana.h"
#include "form/gui/PanelAdjunto.h"
#include "form/gui/PuenteDeshacer.h"
#include "form/gui/RejillaParticipantes.h"
#include "form/gui/RejillasOtrasAyudas.h"
#include "form/gui/SolicitudVentana.h"
#include "shell/gui/TVentanaDocumento.h"

class QKeyEvent;
class QTabWidget;
class QTableWidget;
class QUndoStack;

namespace vintara {

class TFPrincipal;
class TFrameDespesa;
class TFResumenPresupuesto;

class TFPIC : public QWidget, public TVentanaDocumento {
    Q_OBJECT
public:
    explicit TFPIC(TFPrincipal& principal, QWidget* padre = nullptr);
    ~TFPIC() override;

    // TVentanaDocumento
    QWidget* Widget() override { return this; }
    std::string NombreDocumento() const override { return s_.nombre; }
    void CambiarNombre(const std::string& nuevo) override { ordenes_.CambiarNombre(nuevo); }
    TBloqueo* BloqueoDocumento() override { return ordenes_.Bloqueo(); }
    std::string EstadoDocumento() const override { return s_.Estado(); }
    std::string CodigoTOLVI() const override;
    bool Telematica() const override { return s_.telematico; }
    bool AbrirSolicitud(const std::string& nombre) override;
    void AsignarDatosProyecto(const TXml& datos) override { ordenes_.AsignarDatosProyecto(datos); }
    bool SalirDelCampo() override { return paginas_.SalirDelCampo(); }
    void GuardarParticipantActual() override { participantes_.GuardarActual(); }
    void GuardarSolicitud() override { ordenes_.Guardar(); }
    void ValidarSolicitud() override { ordenes_.Validar(); }
    void ImprimirSolicitud(bool borrador) override { ordenes_.Imprimir(borrador, false); }
    void ImprimirSolicitudManual() override { ordenes_.Imprimir(false, true); }
    void ObtenerYEnviarCodigo() override { ordenes_.ObtenerYEnviarCodigo(); }
    void EditarSolicitud() override { ordenes_.Editar(); }
    void ConservarRecuperacion() override { ordenes_.ConservarRecuperacion(); }
    QUndoStack* Historial() override { return deshacer_.Historial(); }
    void Deshacer() override;
    void Rehacer() override;

    // Target of a double click in the error list: loads the participant (when a row is
    // given), then brings the control into view inside the named container.
    void IrAlCampo(const std::string& control, const std::string& contenedor,
                   const std::string& fila);
    // "Afegir", "Eliminar" and "Editar" of an other-aids table (mem2_5, mem2_5_part).
    using ComandoAyuda = TRejillasOtrasAyudas::Comando;
    void ComandoAyudas(const std::string& grid, ComandoAyuda comando) {
        ayudas_.Ejecutar(grid, comando);
    }
    // A click on a row of the participants grid.
    void SeleccionarParticipante(int fila) { participantes_.Seleccionar(fila); }
    // The server question for the submission mode (tests answer it themselves).
    void PonerConsultaTelematica(ConsultaTelematica consulta) {
        ordenes_.PonerConsultaTelematica(std::move(consulta));
    }

    TJustificacion* Modelo() { return s_.j ? &*s_.j : nullptr; }
    const TEstadoVentana& EstadoVentana() const { return s_.estado; }
    QWidget* Control(const QString& nombre) const { return paginas_.Control(nombre); }
    QTabWidget* Paginas() const { return paginas_.Pestanas(); }
    QTableWidget* GridParticipantes() const { return participantes_.Grid(); }
    // Every expense frame of the participant shown, those not built yet built now.
    std::vector<TFrameDespesa*> Frames() { return detalle_.Frames(); }
    // "Resum del pressupost": the document's budget overview, made the first time it is asked
    // for; it follows the document's changes from then on.
    TFResumenPresupuesto* ResumenPresupuesto();
    void MostrarResumenPresupuesto();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Model and window state into every control.
    void Volcar();
    // The main window's print command is named as the document's state says.
    void NombrarImprimir();

    // In the order they need one another. Each part is a QObject whose connections go with
    // it, before the window's children: a field losing the focus then reaches nothing.
    TSolicitudVentana s_;
    TPuenteDeshacer deshacer_;
    TAyudaCampos ayuda_;
    TPanelAdjunto adjunto_;
    TRejillasOtrasAyudas ayudas_;
    TPaginasVentana paginas_;
    TDetalleGastos detalle_;
    TOrdenesDocumento ordenes_;
    TRejillaParticipantes participantes_;
    TFResumenPresupuesto* resumen_ = nullptr; // a child window, made when first asked for
    bool mostrada_ = false;
};

// The error list (created, shown once and hidden) and the justification window factory.
void InstalarVentanaJustificacion(TFPrincipal& principal);
// The same as a start-up action.
void RegistrarVentanaJustificacion(class TArranque& arranque);

} // namespace vintara
