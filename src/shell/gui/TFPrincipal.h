#pragma once
// The main window: document area, menus, tool bars, the bottom dock area for the error list,
// the status bar and the commands that work on the active document window.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "storage/EspacioTrabajo.h"

class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QUndoGroup;

namespace vintara {

class TVentanaDocumento;
class TVentanaErrores;

class TFPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFPrincipal(EspacioTrabajo espacio, QWidget* padre = nullptr);
    ~TFPrincipal() override;

    const EspacioTrabajo& Espacio() const { return espacio_; }
    // Identity accessors (paths are always workspace + constant + file name).
    std::filesystem::path RutaSolicitudes() const { return espacio_.RutaSolicitudes(); }
    std::filesystem::path FicheroAyuda() const;
    std::string Idioma() const { return "cat"; } // nothing switches it

    // Command by its name (Nueva, Panel, Guardar, Salir, Borrador, Validar, Action1, Action2,
    // Action3, Editar, Imprimir, Contenidos, Funcajuda, Web, ConfigCentral, ConfInt,
    // Acercade, Cascada, MosaicoHorizontal, MosaicoVertical, Cortar, Copiar, Pegar, Desfer,
    // Refer, ResumPressupost).
    QAction* Accion(const QString& nombre) const;

    // Windows of other parts plug in here: the justification window factory, the error list
    // and the windows that the help, configuration and printing commands show.
    using FabricaVentana = std::function<TVentanaDocumento*(TFPrincipal&)>;
    void PonerFabricaVentanas(FabricaVentana fabrica) { fabrica_ = std::move(fabrica); }
    void PonerListaErrores(TVentanaErrores* lista);
    TVentanaErrores* ListaErrores() const { return listaErrores_; }
    QDockWidget* DockErrores() const { return dockErrores_; }
    // Work of a command owned by another part (ConfigCentral, ConfInt, Action3, Funcajuda,
    // Acercade, InformacionImportante, ResumPressupost); a command without one does nothing.
    void PonerManejador(const QString& nombre, std::function<void()> manejador);
    bool EjecutarManejador(const QString& nombre);

    // Windows that exist once for the whole run. A part registers how its window is made;
    // the window is made (hidden, owned by this one, named `nombre`) the first time it is
    // asked for and kept with its state until the run ends. nullptr when nothing registered.
    using FabricaUnica = std::function<QWidget*(TFPrincipal&)>;
    void PonerVentanaUnica(const QString& nombre, FabricaUnica fabrica);
    QWidget* VentanaUnica(const QString& nombre);

    // Document windows. Nueva: a window from the factory, not yet shown (nullptr without
    // factory). Mostrar: hosts it in the document area and activates it.
    TVentanaDocumento* NuevaVentanaDocumento();
    void MostrarVentanaDocumento(TVentanaDocumento* ventana);
    std::vector<TVentanaDocumento*> VentanasDocumento() const;
    TVentanaDocumento* VentanaActiva() const;
    TVentanaDocumento* VentanaDe(const std::string& nombre) const;
    QMdiArea* Area() const { return area_; }

    // Set by a document window whose close was refused; read and reset by the exit sequence.
    void PonerCierreCancelado() { cierreCancelado_ = true; }
    bool PrimeraActivacionPendiente() const { return primeraActivacion_; }
    // A document given on the command line opens in place of the panel of the first activation.
    void OmitirPanelInicial() { primeraActivacion_ = panelTrasPintura_ = false; }
    QLabel* PanelEstado(int i) const { return i == 0 ? estado0_ : estado1_; }

    // Shows the error list docked in the bottom area, or hides it.
    void MostrarListaErrores(bool mostrar);

public slots:
    void Nueva();
    void Panel();
    void Guardar();
    void Borrador();
    void Validar();
    void ObtenerCodigo(); // Action2
    void Editar();
    void Imprimir();
    void ImprimirErrores(); // Action1
    void Contenidos();
    void Web();
    void ActualizarComandos();

signals:
    void PanelMostrado();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* Crear(const QString& nombre, const QString& texto, QMenu* menu,
                   const QKeySequence& atajo = {});
    void CrearMenus();
    // Step 1 of the validation sequence; answers whether the list has entries.
    bool ValidarActiva(TVentanaDocumento& v);
    static bool Bloqueada(const TVentanaDocumento& v);

    EspacioTrabajo espacio_;
    QMdiArea* area_ = nullptr;
    QDockWidget* dockErrores_ = nullptr;
    QLabel* estado0_ = nullptr;
    QLabel* estado1_ = nullptr;
    TVentanaErrores* listaErrores_ = nullptr;
    FabricaVentana fabrica_;
    std::map<QString, std::function<void()>> manejadores_;
    std::map<QString, FabricaUnica> fabricasUnicas_;
    std::map<QString, QPointer<QWidget>> unicas_;
    QHash<QMdiSubWindow*, TVentanaDocumento*> ventanas_;
    QUndoGroup* historiales_ = nullptr; // the active document window's history drives Desfer
    std::map<QString, QAction*> acciones_;
    bool primeraActivacion_ = true;
    bool pintada_ = false;          // its first painting has been handled
    bool panelTrasPintura_ = false; // first activation came before it
    bool cierreCancelado_ = false;
};

} // namespace vintara
