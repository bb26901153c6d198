/*
 * Builds the main window and routes its commands to the active document window. Actions are
 * created once under a name, and menus, tool bars and connections all find them through that name;
 * work owned by other parts is looked up in a table when the command fires. The commands that
 * save, validate or print share a pattern: take the active window, check its state, make the field
 * being edited finish, then act, with failures turned into a message box. Opening, activating and
 * destroying document windows all lead to one refresh of the enabled commands.
 */
#include "shell/gui/TFPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <map>
#include <string_view>

#include "help/gui/TVentanaPista.h"
#include "model/IdiomaMensajes.h"
#include "shell/TextosPrincipal.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/IconosEstandar.h"
#include "shell/gui/MenuFinestra.h"
#include "shell/gui/MenuRecientes.h"
#include "shell/gui/SoltarDocumentos.h"
#include "shell/gui/TUPanel.h"
#include "shell/gui/TVentanaDocumento.h"
#include "storage/Documento.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace id = IdentidadAplicacion;
namespace tx = TextosPrincipal;

namespace {

// Runs a window command; a failure becomes one message box.
template <typename F> void Comando(QWidget* padre, F f) {
    // Only std::exception is caught. Calls can nest: when one command runs another, the inner one
    // reports its own failure and the outer one carries on after it.
    try {
        f();
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(padre, e.what(), IconoAviso::Error);
    }
}

// The platform's cut, copy and paste on the focused field.
void EditarFoco(const char* operacion) {
    // The slot is found by name at run time, so any widget with a matching slot works and one
    // without it is left unchanged. With no focused widget nothing happens.
    if (QWidget* w = QApplication::focusWidget())
        QMetaObject::invokeMethod(w, operacion);
}

} // namespace

TFPrincipal::TFPrincipal(EspacioTrabajo espacio, QWidget* padre)
    : QMainWindow(padre), espacio_(std::move(espacio)) {
    setObjectName(QStringLiteral("FPrincipal"));
    setWindowTitle(QTexto(id::TituloVentanaPrincipal));
    TGestorPistas::Instalar();
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("AreaDocumentos"));
    setCentralWidget(area_);
    // Needs area_ to exist, since the window-arranging commands connect to it, and must come
    // before ActualizarComandos, which uses the actions and the undo group created here.
    CrearMenus();
    // Not stored: the filter makes itself a child of this window, which deletes it.
    new TSoltarDocumentos(*this);

    // The error list docks only at the bottom and never floats.
    setDockOptions(QMainWindow::AnimatedDocks);
    dockErrores_ = new QDockWidget(QStringLiteral("Errors"), this);
    dockErrores_->setObjectName(QStringLiteral("DockErrores"));
    dockErrores_->setAllowedAreas(Qt::BottomDockWidgetArea);
    dockErrores_->setFeatures(QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, dockErrores_);
    dockErrores_->hide();

    estado0_ = new QLabel(this);
    estado1_ = new QLabel(this);
    estado0_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    estado1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    estado0_->setMinimumWidth(120);
    statusBar()->addWidget(estado0_);
    // The stretch factor gives this label the width the first one leaves free.
    statusBar()->addWidget(estado1_, 1);
    estado0_->setText(QTexto(id::TextoBarraEstado));
    estado1_->clear();

    connect(area_, &QMdiArea::subWindowActivated, this, &TFPrincipal::ActualizarComandos);
    // No activation signal has come yet, so the state for "no document open" is set by hand:
    // arranging, editing and the budget summary start disabled.
    ActualizarComandos();
}

TFPrincipal::~TFPrincipal() {
    // The document windows die with the area; their clean-up must not reach back here, where
    // the area is already half destroyed when their `destroyed` arrives.
    disconnect(area_, nullptr, this, nullptr);
    // Drops every connection from the group's signals, so undo stacks disappearing with their
    // windows no longer reach the Desfer and Refer actions.
    disconnect(historiales_, nullptr, nullptr, nullptr);
    // keys() returns a separate list, so the loop does not depend on the hash staying unchanged.
    for (QMdiSubWindow* s : ventanas_.keys())
        disconnect(s, nullptr, this, nullptr);
    // The document windows go while this window is whole: a field losing the focus as they
    // close still runs its exit check against the workspace.
    delete area_;
    area_ = nullptr;
}

std::filesystem::path TFPrincipal::FicheroAyuda() const {
    return espacio_.Fichero(id::FicheroAyudaPrincipal);
}

// Creates a command and files it under its name, which is also its object name. The action belongs
// to this window, and the pointer is returned so that callers can chain the icon. Without a menu
// it is attached to the window itself.
QAction* TFPrincipal::Crear(const QString& nombre, const QString& texto, QMenu* menu,
                            const QKeySequence& atajo) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nombre);
    if (!atajo.isEmpty())
        a->setShortcut(atajo);
    if (menu)
        menu->addAction(a);
    else
        addAction(a); // shortcut-less commands without a menu entry stay reachable
    // A name used twice would replace the earlier entry here, while the earlier action stayed in
    // its menu with nothing able to find it by name.
    acciones_[nombre] = a;
    return a;
}

QAction* TFPrincipal::Accion(const QString& nombre) const {
    // An unknown name gives nullptr, and the code here uses the result without a test. Renaming a
    // command therefore means changing its Crear call together with the tool bar lists, the
    // connections and ActualizarComandos.
    auto it = acciones_.find(nombre);
    return it == acciones_.end() ? nullptr : it->second;
}

void TFPrincipal::CrearMenus() {
    QMenu* fitxer = menuBar()->addMenu(QStringLiteral("&Fitxer"));
    Crear("Nueva", "&Nova", fitxer)->setIcon(IconoEstandar(QStyle::SP_FileIcon));
    // Ctrl+O, Ctrl+S and Ctrl+Q as every desktop program has them (Ctrl+D keeps saving too).
    Crear("Panel", "&Panell de control", fitxer, QKeySequence(Qt::CTRL | Qt::Key_O))
        ->setIcon(IconoEstandar(QStyle::SP_FileDialogDetailedView));
    Crear("Guardar", "&Desa", fitxer, QKeySequence(Qt::CTRL | Qt::Key_S))
        ->setIcon(IconoEstandar(QStyle::SP_DialogSaveButton));
    CompletarMenuRecientes(*this, fitxer);
    Crear("Salir", "&Surt", fitxer, QKeySequence(Qt::CTRL | Qt::Key_Q))
        ->setIcon(IconoEstandar(QStyle::SP_DialogCloseButton));

    QMenu* mod = menuBar()->addMenu(QStringLiteral("&Modificació"));
    // Each document window keeps its own history; these follow the active one.
    historiales_ = new QUndoGroup(this);
    Crear("Desfer", "&Desfer", mod, QKeySequence(Qt::CTRL | Qt::Key_Z))
        ->setIcon(IconoPropio("desfes"));
    Crear("Refer", "Re&fer", mod, QKeySequence(Qt::CTRL | Qt::Key_Y))
        ->setIcon(IconoPropio("refes"));
    // The desktop's own redo keys (Ctrl+Shift+Z on Linux) as well.
    QList<QKeySequence> refer{Accion("Refer")->shortcut()};
    // Ctrl+Y stays first in the list and so remains the primary shortcut, the one the menu shows.
    // Where the platform's redo keys already include Ctrl+Y it is skipped; registering the same
    // sequence twice would gain nothing.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!refer.contains(k))
            refer << k;
    Accion("Refer")->setShortcuts(refer);
    // The group signals changes only, so the starting state with no history has to be set here.
    Accion("Desfer")->setEnabled(false);
    Accion("Refer")->setEnabled(false);
    connect(historiales_, &QUndoGroup::canUndoChanged, Accion("Desfer"), &QAction::setEnabled);
    connect(historiales_, &QUndoGroup::canRedoChanged, Accion("Refer"), &QAction::setEnabled);
    connect(historiales_, &QUndoGroup::undoTextChanged, Accion("Desfer"), &QAction::setToolTip);
    connect(historiales_, &QUndoGroup::redoTextChanged, Accion("Refer"), &QAction::setToolTip);
    // Goes through the document window and not straight to the undo group, so the window's own
    // Deshacer runs and a failure in it ends in a message box. The group only drives the enabled
    // state and the tool tip.
    connect(Accion("Desfer"), &QAction::triggered, this, [this] {
        if (TVentanaDocumento* v = VentanaActiva())
            Comando(this, [v] { v->Deshacer(); });
    });
    connect(Accion("Refer"), &QAction::triggered, this, [this] {
        if (TVentanaDocumento* v = VentanaActiva())
            Comando(this, [v] { v->Rehacer(); });
    });
    mod->addSeparator();
    Crear("Cortar", "&Retallar", mod, QKeySequence(Qt::CTRL | Qt::Key_X))
        ->setIcon(IconoPropio("retalla"));
    Crear("Copiar", "C&opiar", mod, QKeySequence(Qt::CTRL | Qt::Key_C))
        ->setIcon(IconoPropio("copia"));
    Crear("Pegar", "&Enganxar", mod, QKeySequence(Qt::CTRL | Qt::Key_V))
        ->setIcon(IconoPropio("enganxa"));
    // The default context covers the whole window. With this one the keys fire these actions only
    // while the focus is inside a widget that carries them, which leaves Ctrl+X, Ctrl+C and Ctrl+V
    // to the focused text field.
    for (const char* n : {"Cortar", "Copiar", "Pegar"})
        Accion(n)->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    QMenu* sol = menuBar()->addMenu(QStringLiteral("&Sol·licitud"));
    Crear("Borrador", "&Generar esborrany", sol)
        ->setIcon(IconoEstandar(QStyle::SP_FileDialogContentsView));
    Crear("Validar", "&Validar document", sol)
        ->setIcon(IconoEstandar(QStyle::SP_DialogApplyButton));
    Crear("Action2", "Obtenir Codi TOLVI", sol)->setIcon(IconoEstandar(QStyle::SP_ArrowUp));
    Crear("Editar", "&Editar", sol)->setIcon(IconoEstandar(QStyle::SP_FileDialogStart));
    sol->addSeparator();
    Crear("Imprimir", "&Imprimir Sol·licitud", sol)->setIcon(IconoPropio("imprimeix"));
    Crear("Action1", "I&mprimir Errors", sol)->setIcon(IconoEstandar(QStyle::SP_MessageBoxWarning));
    Crear("ResumPressupost", "&Resum del pressupost", sol)
        ->setIcon(IconoEstandar(QStyle::SP_FileDialogInfoView));

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    Crear("Funcajuda", "&Funcionamet de l'aplicació", ajuda)
        ->setIcon(IconoEstandar(QStyle::SP_DialogHelpButton));
    Crear("Web", "Web de TOLVI", ajuda);
    Crear("ConfigCentral", "Confi&guració", ajuda, QKeySequence(Qt::CTRL | Qt::Key_G))
        ->setIcon(IconoEstandar(QStyle::SP_ComputerIcon));
    ajuda->addSeparator();
    Crear("Acercade", "&Quant a l'aplicació ...", ajuda);
    // Hidden in the menu but still created, because the connection further down looks it up by
    // name.
    Crear("Contenidos", "&Ajuda per complimentar la sol·licitud", ajuda)->setVisible(false);

    QMenu* fin = menuBar()->addMenu(QStringLiteral("F&inestra"));
    Crear("Cascada", "&Trencada", fin)->setIcon(IconoPropio("trencada"));
    Crear("MosaicoHorizontal", "&Mosaic horitzontal", fin)
        ->setIcon(IconoPropio("mosaichoritzontal"));
    Crear("MosaicoVertical", "M&osaic vertical", fin)->setIcon(IconoPropio("mosaicvertical"));
    CompletarMenuFinestra(*this, fin);

    Crear("ConfInt", "Conf. Internet", nullptr);
    Crear("Action3", "Configurar &Impressió", nullptr);

    // What a reader, and the menu that shows or hides the bars, calls each bar.
    static const std::map<std::string_view, const char*> lectura = {
        {"BarraFitxer", "Fitxer"},
        {"BarraEdicio", "Edició"},
        {"BarraValidacio", "Validació"},
        {"BarraImpressio", "Impressió"},
        {"BarraConfiguracio", "Configuració"},
        {"BarraFinestres", "Finestres"}};
    // Builds one bar from commands that must already exist, so the calls below come after every
    // Crear. A bar name missing from the table makes at() throw while the window is being
    // constructed.
    auto barra = [this](const char* nombre, std::initializer_list<const char*> comandos) {
        QToolBar* t = addToolBar(QString::fromUtf8(lectura.at(nombre)));
        t->setObjectName(QString::fromUtf8(nombre));
        t->setToolButtonStyle(Qt::ToolButtonIconOnly);
        t->setIconSize(QSize(24, 24));
        for (const char* c : comandos)
            t->addAction(Accion(c));
        return t;
    };
    barra("BarraFitxer", {"Salir", "Nueva", "Panel", "Guardar"});
    barra("BarraEdicio", {"Pegar", "Copiar", "Cortar"});
    barra("BarraValidacio", {"Validar", "Borrador"});
    barra("BarraImpressio", {"Action2", "Imprimir", "Action1", "Editar"});
    barra("BarraConfiguracio", {"ConfigCentral"});
    barra("BarraFinestres", {"MosaicoVertical", "MosaicoHorizontal", "Cascada"});
    NombrarExtensiones(this);

    connect(Accion("Nueva"), &QAction::triggered, this, &TFPrincipal::Nueva);
    connect(Accion("Panel"), &QAction::triggered, this, &TFPrincipal::Panel);
    connect(Accion("Guardar"), &QAction::triggered, this, &TFPrincipal::Guardar);
    connect(Accion("Salir"), &QAction::triggered, this, &QWidget::close);
    connect(Accion("Cortar"), &QAction::triggered, this, [] { EditarFoco("cut"); });
    connect(Accion("Copiar"), &QAction::triggered, this, [] { EditarFoco("copy"); });
    connect(Accion("Pegar"), &QAction::triggered, this, [] { EditarFoco("paste"); });
    connect(Accion("Borrador"), &QAction::triggered, this, &TFPrincipal::Borrador);
    connect(Accion("Validar"), &QAction::triggered, this, &TFPrincipal::Validar);
    connect(Accion("Action2"), &QAction::triggered, this, &TFPrincipal::ObtenerCodigo);
    connect(Accion("Editar"), &QAction::triggered, this, &TFPrincipal::Editar);
    connect(Accion("Imprimir"), &QAction::triggered, this, &TFPrincipal::Imprimir);
    connect(Accion("Action1"), &QAction::triggered, this, &TFPrincipal::ImprimirErrores);
    connect(Accion("Contenidos"), &QAction::triggered, this, &TFPrincipal::Contenidos);
    connect(Accion("Web"), &QAction::triggered, this, &TFPrincipal::Web);
    // The handler is looked up when the command fires, not here, so other parts can register
    // theirs after the window is built. Capturing n by value is enough: it points to a string
    // literal, which lives for the whole run.
    for (const char* n :
         {"Funcajuda", "ConfigCentral", "ConfInt", "Action3", "Acercade", "ResumPressupost"})
        connect(Accion(n), &QAction::triggered, this,
                [this, n] { EjecutarManejador(QString::fromLatin1(n)); });
    connect(Accion("Cascada"), &QAction::triggered, area_, &QMdiArea::cascadeSubWindows);
    connect(Accion("MosaicoHorizontal"), &QAction::triggered, this,
            [this] { Mosaico(area_, true); });
    connect(Accion("MosaicoVertical"), &QAction::triggered, this,
            [this] { Mosaico(area_, false); });
}

void TFPrincipal::PonerListaErrores(TVentanaErrores* lista) {
    // Passing nullptr makes the validating commands return early, but the dock keeps whatever
    // widget it had.
    listaErrores_ = lista;
    if (lista)
        dockErrores_->setWidget(lista->Widget());
}

void TFPrincipal::PonerManejador(const QString& nombre, std::function<void()> manejador) {
    // Registering the same name again replaces the earlier handler.
    manejadores_[nombre] = std::move(manejador);
}

bool TFPrincipal::EjecutarManejador(const QString& nombre) {
    // False means that no usable handler is registered, and an empty function counts as none. True
    // means only that it was run: a handler that threw has already been reported by Comando and
    // still gives true.
    auto it = manejadores_.find(nombre);
    if (it == manejadores_.end() || !it->second)
        return false;
    Comando(this, it->second);
    return true;
}

void TFPrincipal::PonerVentanaUnica(const QString& nombre, FabricaUnica fabrica) {
    fabricasUnicas_[nombre] = std::move(fabrica);
}

QWidget* TFPrincipal::VentanaUnica(const QString& nombre) {
    // The stored QPointer turns null if the window was destroyed meanwhile; the code then falls
    // through and makes a new one.
    if (auto it = unicas_.find(nombre); it != unicas_.end() && it->second)
        return it->second;
    auto f = fabricasUnicas_.find(nombre);
    if (f == fabricasUnicas_.end() || !f->second)
        return nullptr;
    QWidget* w = f->second(*this);
    // A factory that yields nothing is not remembered, so the next request asks it again.
    if (!w)
        return nullptr;
    w->setObjectName(nombre);
    w->hide();
    unicas_[nombre] = w;
    return w;
}

TVentanaDocumento* TFPrincipal::NuevaVentanaDocumento() {
    // Without a factory the answer is nullptr, which callers must check before passing it to
    // MostrarVentanaDocumento, since that one dereferences it.
    return fabrica_ ? fabrica_(*this) : nullptr;
}

void TFPrincipal::MostrarVentanaDocumento(TVentanaDocumento* ventana) {
    QMdiSubWindow* sub = area_->addSubWindow(ventana->Widget());
    // Closing must destroy the subwindow, because the removal from ventanas_ below hangs on its
    // destroyed signal. A window merely hidden would go on counting as an open document.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Registered before the window is shown and activated: activation triggers ActualizarComandos,
    // which finds the document through this table.
    ventanas_.insert(sub, ventana);
    if (QUndoStack* h = ventana->Historial())
        historiales_->addStack(h);
    // By the time this runs the subwindow is partly destroyed, so its pointer serves only as a
    // key. When the last document goes, the entry is removed, the table is empty, the error list
    // is hidden and the commands fall back to their state without a document.
    connect(sub, &QObject::destroyed, this, [this, sub] {
        ventanas_.remove(sub);
        if (ventanas_.isEmpty())
            MostrarListaErrores(false);
        ActualizarComandos();
    });
    sub->show();
    area_->setActiveSubWindow(sub);
    ActualizarComandos();
    AnotarReciente(*this, ventana->NombreDocumento());
}

std::vector<TVentanaDocumento*> TFPrincipal::VentanasDocumento() const {
    std::vector<TVentanaDocumento*> v;
    // Follows the area's list, not the hash, so the order is that in which the windows were
    // created. Subwindows that hold no document are passed over.
    for (QMdiSubWindow* s : area_->subWindowList())
        if (auto it = ventanas_.find(s); it != ventanas_.end())
            v.push_back(it.value());
    return v;
}

TVentanaDocumento* TFPrincipal::VentanaActiva() const {
    QMdiSubWindow* s = area_->activeSubWindow();
    if (!s) {
        // The area forgets its active window while the main window is inactive (a modal
        // dialog is up); the topmost one is then the one the user works on.
        const auto lista = area_->subWindowList(QMdiArea::StackingOrder);
        // StackingOrder lists the windows from bottom to top, hence last().
        s = lista.isEmpty() ? nullptr : lista.last();
    }
    return s ? ventanas_.value(s, nullptr) : nullptr;
}

TVentanaDocumento* TFPrincipal::VentanaDe(const std::string& nombre) const {
    // An exact comparison of names; the first match in creation order is returned.
    for (TVentanaDocumento* v : VentanasDocumento())
        if (v->NombreDocumento() == nombre)
            return v;
    return nullptr;
}

void TFPrincipal::ActualizarComandos() {
    // Arranging needs some open window, whereas the commands below depend on the active one.
    const bool hay = !ventanas_.isEmpty();
    for (const char* n : {"Cascada", "MosaicoHorizontal", "MosaicoVertical"})
        Accion(n)->setEnabled(hay);
    TVentanaDocumento* v = VentanaActiva();
    // Editing is offered only once the document has a code, so this has to be refreshed after
    // anything that may set or clear it, as ObtenerCodigo and Editar do.
    Accion("Editar")->setEnabled(v && !v->CodigoTOLVI().empty());
    Accion("ResumPressupost")->setEnabled(v != nullptr);
    // Switching the stack makes the group announce its undo and redo state, which updates Desfer
    // and Refer. With a null stack both are disabled.
    historiales_->setActiveStack(v ? v->Historial() : nullptr);
}

void TFPrincipal::MostrarListaErrores(bool mostrar) {
    if (mostrar) {
        if (dockErrores_->isFloating())
            dockErrores_->setFloating(false);
        // Adding the dock again returns it to the bottom area, whatever its state before.
        addDockWidget(Qt::BottomDockWidgetArea, dockErrores_);
        dockErrores_->show();
    } else {
        dockErrores_->hide();
    }
}

bool TFPrincipal::Bloqueada(const TVentanaDocumento& v) {
    // Covers EstadoPresentada alone. EstadoPresentadaM does not count as locked here, so Guardar
    // tests for it separately, while Validar and ImprimirErrores still accept such a document.
    return v.EstadoDocumento() == EstadoPresentada;
}

bool TFPrincipal::ValidarActiva(TVentanaDocumento& v) {
    // The caller must have checked that listaErrores_ is not null. The list is emptied first so
    // that entries of an earlier run are not counted: the answer is simply whether any entry is
    // present after the validation.
    listaErrores_->PonerIdioma(IdiomaMensajes());
    listaErrores_->Vaciar();
    v.ValidarSolicitud();
    return listaErrores_->Entradas() > 0;
}

void TFPrincipal::Nueva() {
    Comando(this, [this] {
        TUPanel panel(*this);
        panel.Nova();
    });
}

void TFPrincipal::Panel() {
    Comando(this, [this] {
        TUPanel panel(*this);
        // Emitted before the panel is run, so listeners hear of it first. The panel is a local
        // object and is gone when the command ends.
        emit PanelMostrado();
        Avisos::Actual().Ejecutar(panel);
    });
}

void TFPrincipal::Guardar() {
    Comando(this, [this] {
        TVentanaDocumento* v = VentanaActiva();
        // Printed without a code, the document is locked as well: nothing to save.
        if (!v || Bloqueada(*v) || v->EstadoDocumento() == EstadoPresentadaM || !v->SalirDelCampo())
            return;
        // Runs before the request is saved; if it throws, GuardarSolicitud is not reached and the
        // user sees the message.
        v->GuardarParticipantActual();
        v->GuardarSolicitud();
    });
}

void TFPrincipal::Borrador() {
    Comando(this, [this] {
        TVentanaDocumento* v = VentanaActiva();
        // There is no test of the document's state here, unlike in Guardar and Validar, so this
        // also works on a locked document.
        if (v && v->SalirDelCampo())
            v->ImprimirSolicitud(true);
    });
}

void TFPrincipal::Validar() {
    Comando(this, [this] {
        TVentanaDocumento* v = VentanaActiva();
        // The list may not have been plugged in yet, in which case the command does nothing.
        if (!v || !listaErrores_ || Bloqueada(*v) || !v->SalirDelCampo())
            return;
        if (ValidarActiva(*v)) {
            MostrarListaErrores(true);
        } else {
            // Hides a list left open by an earlier validation that had found errors, before the
            // success message appears.
            MostrarListaErrores(false);
            Avisos::Actual().Informar(this, tx::ValidadaConExito);
        }
    });
}

void TFPrincipal::ObtenerCodigo() {
    Comando(this, [this] {
        TVentanaDocumento* v = VentanaActiva();
        if (!v)
            return;
        // A document that already has a code never asks for another here: the user is offered
        // printing instead, and the command ends whatever the answer.
        if (!v->CodigoTOLVI().empty()) {
            if (Avisos::Actual().Preguntar(this, tx::YaTieneCodigo))
                Imprimir();
            return;
        }
        // The code is only asked for a document that validates.
        if (!listaErrores_)
            return;
        if (v->SalirDelCampo())
            ValidarActiva(*v);
        if (listaErrores_->Entradas() > 0) {
            MostrarListaErrores(true);
            return;
        }
        v->ObtenerYEnviarCodigo();
        // The document may have a code now, which is what enables Editar.
        ActualizarComandos();
    });
}

void TFPrincipal::Editar() {
    Comando(this, [this] {
        TVentanaDocumento* v = VentanaActiva();
        // The question comes only if there is an active document, and a refusal leaves it
        // untouched. The refresh afterwards picks up a changed code.
        if (v && Avisos::Actual().Preguntar(this, tx::ConfirmarEditar)) {
            v->EditarSolicitud();
            ActualizarComandos();
        }
    });
}

void TFPrincipal::Imprimir() {
    Comando(this, [this] {
        TVentanaDocumento* v = VentanaActiva();
        if (!v)
            return;
        if (v->CodigoTOLVI().empty()) {
            Avisos::Actual().Informar(this, tx::ImprimirSinCodigo);
            return;
        }
        // Optional: the result is ignored, so printing goes on when no handler is registered and
        // also when it fails, since its error is reported inside EjecutarManejador.
        EjecutarManejador(QStringLiteral("InformacionImportante"));
        if (v->EstadoDocumento() == EstadoPresentadaM)
            v->ImprimirSolicitudManual();
        else
            v->ImprimirSolicitud(false);
    });
}

void TFPrincipal::ImprimirErrores() {
    Comando(this, [this] {
        TVentanaDocumento* v = VentanaActiva();
        if (!v || !listaErrores_ || Bloqueada(*v))
            return;
        // Decides which list gets printed. A visible list is printed as it stands, without
        // validating again; a hidden one may be out of date, so the document is validated first,
        // and that requires the field to be left successfully.
        const bool mostrada = dockErrores_->isVisible();
        const bool salio = v->SalirDelCampo();
        if (!mostrada) {
            if (!salio)
                return;
            ValidarActiva(*v);
        }
        if (listaErrores_->Entradas() > 0)
            listaErrores_->Imprimir();
        else
            Avisos::Actual().Informar(this, tx::ValidadaConExito);
    });
}

void TFPrincipal::Contenidos() {
    Avisos::Actual().AbrirUrl(QUrl::fromLocalFile(QString::fromStdString(FicheroAyuda().string())));
}

void TFPrincipal::Web() {
    Avisos::Actual().AbrirUrl(QUrl(QTexto(tx::WebAgencia)));
}

bool TFPrincipal::event(QEvent* e) {
    // Two orders are possible. Painted first, then activated: the panel is queued at the
    // activation. Activated first: panelTrasPintura_ remembers it and the first painting queues
    // the panel. Either way it opens once, because primeraActivacion_ is never set again.
    if (e->type() == QEvent::WindowActivate && primeraActivacion_) {
        // Cleared before the panel opens: activations while it is up do nothing.
        primeraActivacion_ = false;
        // Queued so that the panel does not run inside the handling of the activation event.
        if (pintada_)
            QTimer::singleShot(0, this, &TFPrincipal::Panel);
        else
            panelTrasPintura_ = true;
    } else if (e->type() == QEvent::Paint && !pintada_) {
        // Activated before its first painting (no window manager does it in between): the
        // panel waits until the window is on the screen, so the user never looks at an empty
        // frame while the panel is built. The timer runs once this painting has ended.
        pintada_ = true;
        if (panelTrasPintura_) {
            panelTrasPintura_ = false;
            QTimer::singleShot(0, this, &TFPrincipal::Panel);
        }
    }
    // The event is only observed above; the base class still has to process it, painting included.
    return QMainWindow::event(e);
}

void TFPrincipal::closeEvent(QCloseEvent* e) {
    // Asked before any document is touched, so answering no leaves all of them open and unchanged.
    if (!Avisos::Actual().Preguntar(this, tx::DesitjaSortir, IconoAviso::Informacion)) {
        e->ignore();
        return;
    }
    // The active window first (it is the one whose field may hold a refused value); a
    // refusal stops the round, so the user finds every other window as it was.
    QList<QPointer<QMdiSubWindow>> subs;
    // This order ends with the most recently activated window, so it is walked backwards. If A, B
    // and C were activated in that sequence, C is closed first, then B, then A.
    const auto historia = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = historia.rbegin(); it != historia.rend(); ++it)
        subs << *it;
    for (const auto& s : subs) {
        // A document window sets this flag during close() when its closing is refused. If C closes
        // and B refuses, the loop stops here before A is asked.
        if (cierreCancelado_)
            break;
        // The QPointer is null if the window was destroyed during the round.
        if (s)
            s->close();
    }
    // Tested again after the loop because the last window may be the one that refused. The flag is
    // cleared so that the next attempt to leave starts afresh.
    if (cierreCancelado_) {
        cierreCancelado_ = false;
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace vintara
