#include "form/gui/TFPIC.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include "form/gui/ControlesCampo.h"
#include "form/gui/TFErrores.h"
#include "form/gui/TFResumenPresupuesto.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TrasPintar.h"

namespace vintara {

TFPIC::TFPIC(TFPrincipal& principal, QWidget* padre)
    : QWidget(padre), s_(principal),
      deshacer_(
          this, s_,
          {.nombreCampo = [this](const std::string& c) { return paginas_.NombreCampo(c); },
           .mostrar = [this](const TCambioPagina& c) { paginas_.MostrarCambio(c); },
           .aplicarLinea = [this](std::size_t linea, const TEdicionLinea& e,
                                  bool deshacer) { detalle_.AplicarLinea(linea, e, deshacer); }}),
      ayuda_(this, s_), adjunto_(this, s_), ayudas_(this, s_, deshacer_, ayuda_),
      paginas_(this, s_, deshacer_, ayuda_, adjunto_, ayudas_),
      detalle_(this, s_, deshacer_, paginas_), ordenes_(this, s_, detalle_, deshacer_),
      participantes_(this, s_, paginas_, detalle_, ordenes_, deshacer_) {
    setObjectName(QStringLiteral("FPIC"));
    setAttribute(Qt::WA_DeleteOnClose);
    s_.volcar = [this] { Volcar(); };
    resize(900, 650);
    // A focused text field would take Ctrl+A (select all) and Ctrl+D before the window's
    // participant commands see them.
    qApp->installEventFilter(this);
    if (auto* barra = findChild<QToolBar*>(QStringLiteral("BarraParticipants"))) {
        QAction* resumen = barra->addAction(QStringLiteral("Resum del pressupost"));
        resumen->setObjectName(QStringLiteral("ResumPressupost"));
        connect(resumen, &QAction::triggered, this, [this] { MostrarResumenPresupuesto(); });
    }
}

TFPIC::~TFPIC() {
    delete resumen_; // it reads the model, which goes below
    detalle_.Soltar();
    // Freeing a large document's model takes a noticeable moment: a worker does it, and the
    // window is gone at once. Nothing here reaches the model any more.
    if (s_.j) {
        auto resto = std::make_shared<TJustificacion>(std::move(*s_.j));
        s_.j.reset();
        QThreadPool::globalInstance()->start(
            [resto = std::move(resto)]() mutable { resto.reset(); });
    }
}

TFResumenPresupuesto* TFPIC::ResumenPresupuesto() {
    if (!resumen_) {
        auto* r = new TFResumenPresupuesto(this, s_);
        const auto seguir = [r] { r->Programar(); };
        // A line edited, a participant loaded or stored, an undo step: each of them shows in
        // the participants grid or comes through the expense tabs.
        connect(&detalle_, &TDetalleGastos::GastoCambiado, r, seguir);
        if (QTableWidget* grid = participantes_.Grid()) {
            connect(grid->model(), &QAbstractItemModel::dataChanged, r, seguir);
            connect(grid->model(), &QAbstractItemModel::rowsInserted, r, seguir);
        }
        if (QUndoStack* h = deshacer_.Historial())
            connect(h, &QUndoStack::indexChanged, r, seguir);
        r->PonerIrALinea([this](int fila, int linea) {
            IrAlCampo("xmlCategoria", TLineaGasto::NombrePestana(linea), std::to_string(fila));
            window()->activateWindow();
        });
        resumen_ = r;
    }
    return resumen_;
}

void TFPIC::MostrarResumenPresupuesto() {
    TFResumenPresupuesto* r = ResumenPresupuesto();
    r->show();
    r->raise();
    r->activateWindow();
}

std::string TFPIC::CodigoTOLVI() const {
    return s_.j ? s_.j->Campo("codZEFOR_S_1") : std::string();
}

bool TFPIC::AbrirSolicitud(const std::string& nombre) {
    if (!ordenes_.Abrir(nombre))
        return false;
    // Adding up every participant's data for the cover costs as much as reading the whole
    // document: the stored totals show first and are checked once the window is on screen.
    TrasPrimeraPintura(this, [this] { participantes_.ComprobarTotalesPortada(); });
    return true;
}

bool TFPIC::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Show)
        detalle_.ConstruirDiferido(o);
    if (e->type() == QEvent::FocusIn)
        ayuda_.AlEntrar(qobject_cast<QWidget*>(o), static_cast<QFocusEvent*>(e)->reason());
    if (e->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+Z, Ctrl+Y and the desktop's redo step through the window's history: the field
        // being typed in is committed first, so its edit is the step undone.
        if (w && isAncestorOf(w) &&
            ((k->modifiers() == Qt::ControlModifier &&
              (k->key() == Qt::Key_A || k->key() == Qt::Key_D || k->key() == Qt::Key_Z ||
               k->key() == Qt::Key_Y)) ||
             k->matches(QKeySequence::Redo))) {
            e->ignore();
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut && qobject_cast<TMemoEx*>(o) &&
        isAncestorOf(static_cast<QWidget*>(o)))
        deshacer_.RegistrarPagina({}, o->objectName().toStdString());
    return QWidget::eventFilter(o, e);
}

void TFPIC::keyPressEvent(QKeyEvent* e) {
    // Enter in a field of a page moves on to the next one, as Tab does: long forms are
    // filled by keyboard.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A line edit passes Enter on to its parents after handling it, which is how the key
        // arrives here. Memos are not in the list: Enter is a line break there.
        QWidget* foco = QApplication::focusWidget();
        if (foco && isAncestorOf(foco) &&
            (qobject_cast<QLineEdit*>(foco) || qobject_cast<QComboBox*>(foco) ||
             qobject_cast<QCheckBox*>(foco))) {
            // Follows the tab order, which comes from the order in which ConstruirCampo creates
            // the controls.
            focusNextChild();
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void TFPIC::Volcar() {
    if (!s_.j)
        return;
    s_.volcando = true;
    paginas_.Volcar();
    ayudas_.Volcar();
    adjunto_.Volcar();
    participantes_.Volcar();
    NombrarImprimir();
    s_.volcando = false;
}

void TFPIC::NombrarImprimir() {
    if (QAction* a = s_.principal.Accion(QStringLiteral("Imprimir")))
        a->setText(QTexto(s_.estado.tituloImprimir));
}

void TFPIC::IrAlCampo(const std::string& control, const std::string& contenedor,
                      const std::string& fila) {
    if (!s_.j)
        return;
    if (!fila.empty()) {
        int r = 0;
        try {
            r = std::stoi(fila);
        } catch (const std::exception&) {
            r = 0;
        }
        if (QTableWidget* grid = participantes_.Grid())
            paginas_.MostrarControl(grid);
        if (r >= 1)
            participantes_.Seleccionar(r);
    }
    QWidget* destino = nullptr;
    const QString nombre = QTexto(control);
    if (!contenedor.empty()) {
        if (auto* caja = findChild<QWidget*>(QTexto(contenedor))) {
            detalle_.ConstruirDiferido(caja); // an expense tab not shown yet has no fields
            destino = caja->findChild<QWidget*>(nombre);
        }
    }
    if (!destino)
        destino = Control(nombre);
    paginas_.MostrarControl(destino);
}

void TFPIC::Deshacer() {
    if (!s_.j || s_.estado.bloqueado || !SalirDelCampo())
        return; // a value its check refused stays for the user to mend
    deshacer_.Deshacer();
}

void TFPIC::Rehacer() {
    if (!s_.j || s_.estado.bloqueado || !SalirDelCampo())
        return;
    deshacer_.Rehacer();
}

void TFPIC::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!mostrada_) {
        // A document window fills the main window's document area.
        mostrada_ = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            QTimer::singleShot(0, sub, [sub] { sub->showMaximized(); });
    }
    // A window is shown with its first page and scroll boxes at the top.
    QTabWidget* pestanas = Paginas();
    for (int i = 0; i < pestanas->count(); ++i)
        if (pestanas->isTabVisible(i)) {
            pestanas->setCurrentIndex(i);
            break;
        }
    for (QScrollArea* sc : findChildren<QScrollArea*>())
        sc->verticalScrollBar()->setValue(0);
}

bool TFPIC::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && s_.j)
        NombrarImprimir();
    return QWidget::event(e);
}

void TFPIC::closeEvent(QCloseEvent* e) {
    if (!s_.j) {
        e->accept();
        return;
    }
    if (ordenes_.SoloLectura()) { // nothing can have changed, and nothing may be written
        s_.principal.MostrarListaErrores(false);
        e->accept();
        return;
    }
    if (isMinimized())
        showMaximized();
    SalirDelCampo();
    bool cambiado = true;
    try {
        cambiado = !s_.j->ParticipanteSinCambios(s_.j->ParticipanteActual()) || !s_.j->SinCambios();
    } catch (const std::exception&) {
    }
    if (cambiado &&
        Avisos::Actual().Mensaje(this, QTexto("Desitja guardar les dades de " + s_.nombre + "?"),
                                 IconoAviso::Pregunta, BotonesAviso::SiNo) == RespuestaAviso::Si) {
        try {
            GuardarParticipantActual();
            GuardarSolicitud();
        } catch (const std::exception& ex) {
            // Nothing is lost: the window stays open with its data.
            Avisos::Actual().Informar(this, ex.what(), IconoAviso::Error);
            s_.principal.PonerCierreCancelado();
            e->ignore();
            return;
        }
    }
    s_.principal.MostrarListaErrores(false);
    ordenes_.AlCerrar();
    e->accept();
}

void InstalarVentanaJustificacion(TFPrincipal& principal) {
    auto* lista = new TFErrores(principal, &principal);
    principal.PonerListaErrores(lista);
    // It exists before any validation.
    principal.MostrarListaErrores(true);
    principal.MostrarListaErrores(false);
    principal.PonerFabricaVentanas(
        [](TFPrincipal& p) -> TVentanaDocumento* { return new TFPIC(p); });
    principal.PonerManejador(QStringLiteral("ResumPressupost"), [&principal] {
        if (auto* v = dynamic_cast<TFPIC*>(principal.VentanaActiva()))
            v->MostrarResumenPresupuesto();
    });
}

// Adds the installation to the start-up steps, at the place given by OrdenArranque::ListaErrores;
// the main window it needs is passed in when the step runs.
void RegistrarVentanaJustificacion(TArranque& arranque) {
    arranque.Registrar(OrdenArranque::ListaErrores, "lista de errores",
                       [](TFPrincipal& p) { InstalarVentanaJustificacion(p); });
}

} // namespace vintara
