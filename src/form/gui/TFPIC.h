#pragma once
// The justification window: one document shown as tabs built from the page descriptions,
// the participants grid and the expense frames of the participant shown. Everything it
// shows comes from the TJustificacion model and its window state; the window only passes
// the user's edits and commands to the core and shows the results.
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "form/CambioPagina.h"
#include "form/DescripcionCampo.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/gui/AccesoDocumento.h"
#include "form/gui/Autoguardado.h"
#include "shell/gui/TVentanaDocumento.h"

class QAction;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QTabWidget;
class QTableWidget;
class QUndoStack;

namespace vintara {

class TFPrincipal;
class TFrameDespesa;
class TFErrores;
class TPBEditEx;
struct TEdicionLinea;

class TFPIC : public QWidget, public TVentanaDocumento {
    Q_OBJECT
public:
    explicit TFPIC(TFPrincipal& principal, QWidget* padre = nullptr);
    ~TFPIC() override;

    // TVentanaDocumento
    QWidget* Widget() override { return this; }
    std::string NombreDocumento() const override { return nombre_; }
    void CambiarNombre(const std::string& nuevo) override;
    TBloqueo* BloqueoDocumento() override { return acceso_.bloqueo ? &*acceso_.bloqueo : nullptr; }
    std::string EstadoDocumento() const override;
    std::string CodigoTOLVI() const override;
    bool Telematica() const override { return telematico_; }
    bool AbrirSolicitud(const std::string& nombre) override;
    void AsignarDatosProyecto(const TXml& datos) override;
    bool SalirDelCampo() override;
    void GuardarParticipantActual() override;
    void GuardarSolicitud() override;
    void ValidarSolicitud() override;
    void ImprimirSolicitud(bool borrador) override;
    void ImprimirSolicitudManual() override;
    void ObtenerYEnviarCodigo() override;
    void EditarSolicitud() override;
    void ConservarRecuperacion() override;
    QUndoStack* Historial() override { return historial_; }
    void Deshacer() override;
    void Rehacer() override;

    // Target of a double click in the error list: loads the participant (when a row is
    // given), then brings the control into view inside the named container.
    void IrAlCampo(const std::string& control, const std::string& contenedor,
                   const std::string& fila);
    // "Afegir", "Eliminar" and "Editar" of an other-aids table (mem2_5, mem2_5_part).
    enum class ComandoAyuda { Afegir, Eliminar, Editar };
    void ComandoAyudas(const std::string& grid, ComandoAyuda comando);
    // A click on a row of the participants grid.
    void SeleccionarParticipante(int fila);
    // The server question for the submission mode (tests answer it themselves).
    void PonerConsultaTelematica(ConsultaTelematica consulta) { consulta_ = std::move(consulta); }

    TJustificacion* Modelo() { return j_ ? &*j_ : nullptr; }
    const TEstadoVentana& EstadoVentana() const { return estado_; }
    QWidget* Control(const QString& nombre) const;
    QTabWidget* Paginas() const { return paginas_; }
    QTableWidget* GridParticipantes() const { return grid_; }
    // Every expense frame of the participant shown, those not built yet built now.
    std::vector<TFrameDespesa*> Frames();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    std::filesystem::path Fichero() const;
    std::filesystem::path Raiz() const;
    // The attachment of the report: its panel around the field `ruta`, and its commands.
    QWidget* ConstruirAdjunto(TPBEditEx* ruta, QWidget* padre);
    std::filesystem::path CarpetaDelAdjunto() const;
    void AdjuntarArchivo();
    void VerAdjunto();
    void SuprimirAdjunto();
    // Runs a model operation that may build the expense lines again.
    template <typename F> void ConLineasNuevas(F&& f);
    // "Desa participant" (Ctrl+D): as the main window's save, refused on a locked document.
    void DesaParticipant();
    void Construir();
    QWidget* ConstruirPagina(const TDescripcionPagina& p);
    // Accessible names and descriptions of a page's fields, from their descriptions.
    void NombrarCampos(const TDescripcionPagina& p);
    void ConstruirCampo(const TDescripcionCampo& c, QGridLayout* rejilla, int& fila,
                        QWidget* padre);
    // Model and window state into every control.
    void Volcar();
    void VolcarParticipantes();
    void VolcarTabla(QTableWidget* t, const TTabla& tabla);
    // The participant shown changed: the expense tabs are built again.
    void ReconstruirDetalle();
    // Where the user is in the expense tabs: the pages shown (outer first), and in the frame
    // shown each list's current cell and scroll, and the input with the focus, all by name.
    // Brought back after a rebuild; what is no longer there is passed over.
    struct TVistaDetalle {
        QStringList pestanas;
        struct Lista {
            QString nombre;
            int fila = -1, columna = -1, desplazamiento = 0;
        };
        std::vector<Lista> listas;
        QString foco;
    };
    TVistaDetalle VistaDetalle();
    void RestaurarVistaDetalle(const TVistaDetalle& vista);
    // The frame of the tab page `pagina` when it waits to be built: built now. nullptr
    // when it is no such page.
    TFrameDespesa* ConstruirDiferido(const QObject* pagina);
    // The frame of the participant's line `indice`, built if it was waiting; nullptr when
    // the line has no tab.
    TFrameDespesa* FrameDeLinea(std::size_t indice);
    void RefrescarFrames();
    void AlCambiarCampo(const std::string& nombre, const std::string& valor);
    void AlSalirCampo(TPBEditEx* campo);
    void AlMarcar(const std::string& nombre, bool marcada);
    void AlCambiarGasto();
    // Undo history: the pages' state as of the last recorded step; an edit committed since
    // becomes one step. Rebasar takes the state as it is without a step (saves, reloads,
    // participant changes); a locked document keeps no history.
    // clave: a field being typed in, whose keys join one open step; cerrar: the field was
    // left and its step is complete.
    void RegistrarPagina(const QString& texto, const std::string& clave = {}, bool cerrar = true);
    void CerrarPaso();
    void Rebasar();
    void LimpiarHistorial();
    void AplicarPagina(const TCambioPagina& cambio, bool deshacer);
    // A step recorded by an expense frame, applied to the line it was made on.
    void RegistrarLinea(TFrameDespesa* frame, const TEdicionLinea& edicion);
    void AplicarLinea(std::size_t indice, const TEdicionLinea& edicion, bool deshacer);
    // "Valida participant" (Ctrl+A).
    void ValidarParticipanteActual();
    // The help text of an empty field that is entered.
    void MostrarAyuda(int numero);
    void MostrarAyudaFichero(const std::string& fichero, int alto, int ancho);
    // A check box of a group none of whose boxes is checked, or a drop-down without choice.
    bool SinElegir(QWidget* w) const;
    // The month and year pickers.
    void ElegirFecha(const std::string& nombre);
    // Brings the control into view; enfocar gives it the focus too.
    void MostrarControl(QWidget* w, bool enfocar = true);
    void Informar(const std::string& texto);
    void MostrarCodigoBarras();
    void Imprimir(bool borrador, bool manual);
    // "xml_envio.xml" in the workspace: the send form of the document as it stands.
    void GuardarFormularioEnvio();
    TFErrores* ListaErrores() const;
    void ResolverCambioEnDisco(const std::string& motivo);

    TFPrincipal& principal_;
    std::string nombre_;
    std::optional<TXml> datosProyecto_;
    std::optional<TJustificacion> j_;
    TAccesoDocumento acceso_; // the document's lock, or read-only
    TAutoguardado* autoguardado_ = nullptr;
    TEstadoVentana estado_;
    bool telematico_ = false;
    bool volcando_ = false;
    bool cargando_ = false;
    bool rechazo_ = false; // an exit check refused the field being left
    bool mostrada_ = false;
    QAction* accionGuardar_ = nullptr;
    QUndoStack* historial_ = nullptr;
    TInstantaneaPagina base_;
    ConsultaTelematica consulta_;
    QTabWidget* paginas_ = nullptr;
    // The input SalirDelCampo took the focus from, to leave it (its checks run then).
    QPointer<QWidget> salidaDe_;
    QTabWidget* detalle_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTableWidget* ajuts_ = nullptr;
    QTableWidget* ajutsPart_ = nullptr;
    QLabel* codigoBarras_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> controles_;
    std::map<std::string, QWidget*, std::less<>> etiquetas_;
    std::vector<TFrameDespesa*> frames_; // built
    struct FrameDiferido {
        QPointer<QWidget> pagina; // the tab page the frame goes into
        std::size_t linea;
    };
    std::vector<FrameDiferido> diferidos_; // not built yet
    std::vector<QWidget*> botonesAyudas_;
    std::vector<QWidget*> botonesAdjunto_;
    std::map<std::string, QLabel*, std::less<>> imagenes_; // page pictures, by page
};

// The error list (created, shown once and hidden) and the justification window factory.
void InstalarVentanaJustificacion(TFPrincipal& principal);
// The same as a start-up action.
void RegistrarVentanaJustificacion(class TArranque& arranque);

} // namespace vintara
