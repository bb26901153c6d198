#include "form/gui/TFPIC.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include "config/gui/EntornoVisor.h"
#include "expenses/gui/ExportarHojasVentana.h"
#include "expenses/gui/TFSelectorLista.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/CamposPortada.h"
#include "form/OtrasAyudas.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "form/TextosVentana.h"
#include "form/ValidacionJustificacion.h"
#include "form/gui/ComandoDeshacer.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFErrores.h"
#include "form/gui/TFmem2_5.h"
#include "help/gui/TFEsperaTrabajo.h"
#include "help/gui/VentanasAyuda.h"
#include "model/IdiomaMensajes.h"
#include "model/Mensajes.h"
#include "model/NormalizarProyecto.h"
#include "model/XmlEnvio.h"
#include "operations/ImprimirSolicitud.h"
#include "printing/CodBarras/Code128.h"
#include "printing/CodBarras/DibujarCodigoBarras.h"
#include "printing/CodBarras/ImagenJpeg.h"
#include "server/OperacionesServidor.h"
#include "server/TextosServidor.h"
#include "server/gui/EjecutorVentana.h"
#include "server/gui/ObtenerCodigoVentana.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/EscrituraAtomica.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara {
namespace {

// Scroll boxes of the pages: the mouse wheel moves them by small steps.
QScrollArea* CrearScroll(const QString& nombre, QWidget* contenido) {
    auto* sc = new QScrollArea;
    sc->setObjectName(nombre);
    sc->setWidgetResizable(true);
    sc->setWidget(contenido);
    sc->verticalScrollBar()->setSingleStep(5);
    return sc;
}

const TGrupoCasillas* Grupo(std::string_view nombre) {
    for (const auto& g : GruposJustificacion())
        if (g.nombre == nombre)
            return &g;
    return nullptr;
}

bool EsCasillaDeclaracion(std::string_view n) {
    return n == "sol1" || n == "sol2" || n == "sol7" || n == "sol8" || n == "a_sol1" ||
           n == "a_sol2" || n == "a_sol7" || n == "a_sol8";
}

} // namespace

TFPIC::TFPIC(TFPrincipal& principal, QWidget* padre) : QWidget(padre), principal_(principal) {
    setObjectName(QStringLiteral("FPIC"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Asked off the UI thread; a slow server shows the connection window, whose "Sortir"
    // falls back to the paper layout.
    consulta_ = [this](const std::string& convocatoria) {
        return ConsultarTelematica(principal_.Espacio(), convocatoria, EjecutorVentana(this));
    };
    historial_ = new QUndoStack(this);
    historial_->setUndoLimit(1000);
    Construir();
    // A focused text field would take Ctrl+A (select all) and Ctrl+D before the window's
    // participant commands see them.
    qApp->installEventFilter(this);
}

TFPIC::~TFPIC() {
    // The children go after the model: a field losing the focus then must not reach it.
    for (TPBEditEx* e : findChildren<TPBEditEx*>())
        e->disconnect(this);
    for (TFrameDespesa* f : frames_)
        f->Soltar();
    // Freeing a large document's model takes a noticeable moment: a worker does it, and the
    // window is gone at once. Nothing here reaches the model any more.
    if (j_) {
        auto resto = std::make_shared<TJustificacion>(std::move(*j_));
        j_.reset();
        QThreadPool::globalInstance()->start(
            [resto = std::move(resto)]() mutable { resto.reset(); });
    }
}

std::filesystem::path TFPIC::Raiz() const {
    return principal_.Espacio().Raiz();
}

bool TFPIC::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Show && !diferidos_.empty())
        ConstruirDiferido(o);
    if (e->type() == QEvent::FocusIn && j_ && !volcando_ && !cargando_) {
        // Check boxes and drop-downs that carry a help number show it when entered with
        // nothing chosen yet, as the empty text fields do.
        auto* w = qobject_cast<QWidget*>(o);
        const int ayuda = w ? w->property("ayuda").toInt() : 0;
        if (ayuda > 0 && isAncestorOf(w) && SinElegir(w) &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
            QPointer<QWidget> destino = w;
            QTimer::singleShot(0, this, [this, destino, ayuda] {
                if (destino && destino->hasFocus())
                    ComandoSeguro(this, Raiz(), [&] { MostrarAyuda(ayuda); });
            });
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+Z and Ctrl+Y step through the window's history: the field being typed in is
        // committed first, so its edit is the step undone.
        if (w && isAncestorOf(w) && k->modifiers() == Qt::ControlModifier &&
            (k->key() == Qt::Key_A || k->key() == Qt::Key_D || k->key() == Qt::Key_Z ||
             k->key() == Qt::Key_Y)) {
            e->ignore();
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut && qobject_cast<TMemoEx*>(o) &&
        isAncestorOf(static_cast<QWidget*>(o)))
        RegistrarPagina({}, o->objectName().toStdString());
    return QWidget::eventFilter(o, e);
}

bool TFPIC::SinElegir(QWidget* w) const {
    if (auto* d = qobject_cast<QComboBox*>(w))
        return d->currentIndex() < 0;
    if (!qobject_cast<QCheckBox*>(w) || !j_)
        return false;
    const std::string nombre = w->objectName().toStdString();
    std::string_view grupo;
    for (const TDescripcionCampo* c : CamposJustificacion())
        if (c->nombre == nombre)
            grupo = c->grupo;
    for (const TDescripcionCampo* c : CamposJustificacion())
        if ((c->nombre == nombre || (!grupo.empty() && c->grupo == grupo)) &&
            j_->Marcada(std::string(c->nombre)))
            return false;
    return true;
}

void TFPIC::keyPressEvent(QKeyEvent* e) {
    // Enter in a field of a page moves on to the next one, as Tab does: long forms are
    // filled by keyboard.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* foco = QApplication::focusWidget();
        if (foco && isAncestorOf(foco) &&
            (qobject_cast<QLineEdit*>(foco) || qobject_cast<QComboBox*>(foco) ||
             qobject_cast<QCheckBox*>(foco))) {
            focusNextChild();
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

template <typename F> void TFPIC::ConLineasNuevas(F&& f) {
    // The frames refer to the participant's expense lines, which the operation may build
    // again: they are let go first and built again afterwards, also when it fails. A save or
    // a print leaves the user on the expense tab they were on.
    for (TFrameDespesa* frame : frames_)
        frame->Soltar();
    struct Reconstruir {
        TFPIC* v;
        int participante;
        TVistaDetalle vista;
        ~Reconstruir() {
            v->ReconstruirDetalle();
            if (v->j_ && v->j_->ParticipanteActual() == participante) {
                try {
                    v->RestaurarVistaDetalle(vista);
                } catch (const std::exception&) {
                    // The frame could not be built: the first tab stays, which reports it.
                }
            }
            v->Volcar();
        }
    } alFinal{this, j_ ? j_->ParticipanteActual() : 0, VistaDetalle()};
    f();
}

void TFPIC::DesaParticipant() {
    if (!j_)
        return;
    if (estado_.bloqueado || EstadoDocumento() == EstadoPresentada ||
        EstadoDocumento() == EstadoPresentadaM) {
        Informar(std::string(TextoDocumentoBloqueado));
        return;
    }
    if (!SalirDelCampo())
        return;
    GuardarParticipantActual();
    GuardarSolicitud();
}

std::filesystem::path TFPIC::Fichero() const {
    return principal_.Espacio().Documento(nombre_);
}

TFErrores* TFPIC::ListaErrores() const {
    return dynamic_cast<TFErrores*>(principal_.ListaErrores());
}

void TFPIC::Informar(const std::string& texto) {
    Avisos::Actual().Informar(this, texto);
}

QWidget* TFPIC::Control(const QString& nombre) const {
    if (auto it = controles_.find(nombre.toStdString()); it != controles_.end())
        return it->second;
    return findChild<QWidget*>(nombre);
}

// ---------------------------------------------------------------- construction

void TFPIC::Construir() {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("AdvPageControl1"));
    paginas_->setFocusPolicy(Qt::StrongFocus);
    l->addWidget(paginas_);
    for (const auto& p : PaginasJustificacion())
        paginas_->addTab(ConstruirPagina(p), QTexto(p.titulo));
    resize(900, 650);
}

QWidget* TFPIC::ConstruirPagina(const TDescripcionPagina& p) {
    auto* pagina = new QWidget;
    pagina->setObjectName(QTexto(p.nombre));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    // The page's picture (its title and the texts it declares) with the FEDER mark beside.
    static const std::map<std::string_view, const char*> logos = {
        {"pagina1", "logo_feder1"},      {"participants", "logo_feder2"},
        {"declaracions", "logo_feder3"}, {"pagina6", "logo_feder4"},
        {"pagina6p", "logo_feder5"},     {"memoria", "logo_feder6"}};
    if (auto it = logos.find(p.nombre); it != logos.end()) {
        auto* cabecera = new QHBoxLayout;
        cabecera->setContentsMargins(4, 4, 4, 0);
        auto* imagen = new QLabel(pagina);
        imagen->setObjectName(QStringLiteral("imagen_") + QTexto(p.nombre));
        imagen->setScaledContents(false);
        // The picture is wider than a 1280-pixel screen with the mark beside it: it may be
        // cut at its right rather than push the page, and its scroll bars, off the screen.
        imagen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        imagenes_[std::string(p.nombre)] = imagen;
        cabecera->addWidget(imagen, 1, Qt::AlignLeft);
        auto* feder = new QLabel(pagina);
        feder->setObjectName(QString::fromLatin1(it->second));
        feder->setPixmap(QPixmap(QString::fromStdString(
            (principal_.Espacio().Carpeta(IdentidadAplicacion::CarpetaImagenes) / "feder.png")
                .string())));
        controles_[it->second] = feder;
        cabecera->addWidget(feder, 0, Qt::AlignRight | Qt::AlignTop);
        l->addLayout(cabecera);
    }
    if (p.nombre == "detall_despeses") {
        detalle_ = new QTabWidget(pagina);
        detalle_->setObjectName(QStringLiteral("AdvPageControl2"));
        l->addWidget(detalle_);
        return pagina;
    }
    if (p.nombre == "participants") {
        // "Desa participant" is the page toolbar's only button; "Valida participant" is
        // reached by its shortcut alone.
        auto* barra = new QToolBar(pagina);
        barra->setObjectName(QStringLiteral("BarraParticipants"));
        auto* guardar = barra->addAction(QStringLiteral("Desa participant"));
        guardar->setObjectName(QStringLiteral("Guardar"));
        guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        guardar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(guardar);
        accionGuardar_ = guardar;
        connect(guardar, &QAction::triggered, this,
                [this] { ComandoSeguro(this, Raiz(), [&] { DesaParticipant(); }); });
        auto* validar = new QAction(QStringLiteral("Valida participant"), this);
        validar->setObjectName(QStringLiteral("Validar"));
        validar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        validar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(validar);
        connect(validar, &QAction::triggered, this, [this] {
            ComandoSeguro(this, Raiz(), [&] {
                if (SalirDelCampo())
                    ValidarParticipanteActual();
            });
        });
        l->addWidget(barra);
    }
    auto* contenido = new QWidget;
    auto* rejilla = new QGridLayout(contenido);
    rejilla->setColumnStretch(1, 1);
    int fila = 0;
    for (const auto& c : p.campos)
        ConstruirCampo(c, rejilla, fila, contenido);
    rejilla->setRowStretch(fila, 1);
    const QString scroll = p.scroll.empty() ? QTexto(p.nombre) + "_sc" : QTexto(p.scroll);
    l->addWidget(CrearScroll(scroll, contenido));
    NombrarCampos(p);
    PrepararAccesibilidad(pagina, LetrasOcupadas(principal_.menuBar()));
    return pagina;
}

void TFPIC::NombrarCampos(const TDescripcionPagina& p) {
    // What a screen reader says of each field: its label (or its name in messages, or the
    // page's title for a table), then the text of its help.
    const auto ayudas = principal_.Espacio().Fichero(IdentidadAplicacion::CarpetaAyuda);
    for (const auto& c : p.campos) {
        const auto control = controles_.find(std::string(c.nombre));
        if (c.oculto || control == controles_.end() || c.tipo == TipoCampo::Imagen)
            continue;
        QWidget* w = control->second;
        const auto etiqueta = etiquetas_.find(std::string(c.nombre));
        const auto* rotulo =
            etiqueta != etiquetas_.end() ? qobject_cast<QLabel*>(etiqueta->second) : nullptr;
        QString nombre = rotulo                   ? TextoAccesible(rotulo->text())
                         : !c.etiqueta.empty()    ? TextoAccesible(QTexto(c.etiqueta))
                         : !c.nombreCampo.empty() ? QTexto(c.nombreCampo)
                                                  : QTexto(p.titulo);
        w->setAccessibleName(nombre);
        w->setProperty(PropiedadSoloMostrar, c.soloLectura);
        if (c.ayuda > 0)
            w->setAccessibleDescription(DescripcionDeAyuda(ayudas / FicheroAyuda(c.ayuda)));
    }
}

void TFPIC::ConstruirCampo(const TDescripcionCampo& c, QGridLayout* rejilla, int& fila,
                           QWidget* padre) {
    if (c.oculto)
        return; // carriers live in the model only
    const std::string nombre(c.nombre);
    const QString qnombre = QTexto(c.nombre);
    QLabel* etiqueta = nullptr;
    std::string texto(c.etiqueta);
    // The totals under the other-aids tables are named after the column they add up.
    if (const auto p = nombre.find("mem2_5_11_"); texto.empty() && p != std::string::npos)
        texto = "Total " + NuevaTablaAjuts().Celda(0, std::stoi(nombre.substr(p + 10))) + ":";
    if (!texto.empty() && c.tipo != TipoCampo::Casilla) {
        etiqueta = new QLabel(QTexto(texto), padre);
        etiquetas_[nombre] = etiqueta;
    }
    QWidget* w = nullptr;
    switch (c.tipo) {
    case TipoCampo::Texto: {
        auto* e = new TPBEditEx(padre);
        if (c.longitud > 0) {
            e->setMaxLength(c.longitud);
            // Wide enough for its longest text, no wider.
            const int ancho = e->fontMetrics().horizontalAdvance(QString(c.longitud + 1, 'M'));
            e->setMaximumWidth(std::min(ancho + 16, 760));
        }
        e->caracteres = c.caracteres;
        e->soloDigitos = c.nombre == "soldiaf";
        connect(e, &TPBEditEx::Cambiado, this, [this, nombre](TPBEditEx* f) {
            ComandoSeguro(this, Raiz(), [&] { AlCambiarCampo(nombre, f->text().toStdString()); });
        });
        connect(e, &TPBEditEx::Salida, this, &TFPIC::AlSalirCampo);
        if (c.ayuda > 0)
            connect(e, &TPBEditEx::Entrada, this, [this, n = c.ayuda](TPBEditEx* f) {
                // The focus coming back when a dialog (this help) closes is not an entry.
                if (f->text().isEmpty() && !volcando_ &&
                    f->razonEntrada != Qt::ActiveWindowFocusReason)
                    ComandoSeguro(this, Raiz(), [&] { MostrarAyuda(n); });
            });
        w = e;
        if (c.nombre == "ruta") {
            e->setObjectName(qnombre);
            controles_[nombre] = e;
            rejilla->addWidget(etiqueta, fila, 0, Qt::AlignBottom);
            rejilla->addWidget(ConstruirAdjunto(e, padre), fila++, 1);
            return;
        }
        if (!c.compoFoco.empty()) {
            // The picker of a read-only field (month, year).
            auto* caja = new QWidget(padre);
            auto* h = new QHBoxLayout(caja);
            h->setContentsMargins(0, 0, 0, 0);
            e->setParent(caja);
            h->addWidget(e);
            auto* boton = new QToolButton(caja);
            boton->setObjectName(QTexto(c.compoFoco));
            boton->setText(QStringLiteral("..."));
            h->addWidget(boton);
            h->addStretch(1);
            controles_[std::string(c.compoFoco)] = boton;
            connect(boton, &QToolButton::clicked, this, [this, nombre] {
                ComandoSeguro(this, principal_.Espacio().Raiz(), [&] { ElegirFecha(nombre); });
            });
            e->setObjectName(qnombre);
            controles_[nombre] = e;
            rejilla->addWidget(etiqueta, fila, 0);
            rejilla->addWidget(caja, fila++, 1);
            return;
        }
        break;
    }
    case TipoCampo::Memo: {
        auto* m = new TMemoEx(padre);
        m->setMaximumHeight(80);
        connect(m, &QPlainTextEdit::textChanged, this, [this, nombre, m] {
            if (!volcando_)
                ComandoSeguro(this, Raiz(),
                              [&] { AlCambiarCampo(nombre, m->toPlainText().toStdString()); });
        });
        w = m;
        break;
    }
    case TipoCampo::Casilla: {
        if (const TGrupoCasillas* g = Grupo(c.grupo)) {
            // The question is shown once, above the group's first box.
            bool primera = true;
            for (const TDescripcionCampo* otro : CamposJustificacion()) {
                if (otro->grupo == c.grupo) {
                    primera = otro->nombre == c.nombre;
                    break;
                }
            }
            if (primera && g->texto != c.etiqueta) {
                auto* pregunta = new QLabel(QTexto(g->texto), padre);
                pregunta->setWordWrap(true);
                QFont f = pregunta->font();
                f.setBold(true);
                pregunta->setFont(f);
                rejilla->addWidget(pregunta, fila++, 0, 1, 2);
                etiquetas_[std::string(c.grupo)] = pregunta;
            }
        }
        auto* b = new TCheckBoxEx(QTexto(c.etiqueta), padre);
        b->setProperty("ayuda", c.ayuda);
        connect(b, &QCheckBox::clicked, this, [this, nombre](bool m) { AlMarcar(nombre, m); });
        w = b;
        break;
    }
    case TipoCampo::Desplegable: {
        auto* d = new TComboBoxExt(padre);
        d->setProperty("ayuda", c.ayuda);
        for (auto e : c.elementos)
            d->addItem(QTexto(e));
        connect(d, &QComboBox::activated, this, [this, nombre](int i) {
            ComandoSeguro(this, Raiz(), [&] { AlCambiarCampo(nombre, std::to_string(i)); });
            RegistrarPagina({});
        });
        w = d;
        break;
    }
    case TipoCampo::Rejilla: {
        auto* t = new QTableWidget(padre);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->hide();
        t->setWordWrap(true);
        t->setMinimumHeight(c.nombre == "grid_participants" ? 260 : 160);
        if (c.nombre == "grid_participants") {
            grid_ = t;
            connect(t, &QTableWidget::cellClicked, this, [this](int r, int) {
                if (j_ && (r + 1 != j_->ParticipanteActual() || r == 0))
                    SeleccionarParticipante(r + 1);
            });
        } else {
            (c.nombre == "mem2_5" ? ajuts_ : ajutsPart_) = t;
            // The table's commands; a double click edits.
            auto* barra = new QWidget(padre);
            auto* h = new QHBoxLayout(barra);
            h->setContentsMargins(0, 0, 0, 0);
            const std::pair<const char*, ComandoAyuda> comandos[] = {
                {"Afegir", ComandoAyuda::Afegir},
                {"Eliminar", ComandoAyuda::Eliminar},
                {"Editar", ComandoAyuda::Editar}};
            for (const auto& [texto, comando] : comandos) {
                auto* b = new QPushButton(QString::fromLatin1(texto), barra);
                b->setObjectName(qnombre + "_" + QString::fromLatin1(texto).toLower());
                h->addWidget(b);
                connect(b, &QPushButton::clicked, this, [this, nombre, cmd = comando] {
                    ComandoSeguro(this, principal_.Espacio().Raiz(),
                                  [&] { ComandoAyudas(nombre, cmd); });
                });
            }
            h->addStretch(1);
            auto* ayuda = new QPushButton(QStringLiteral("AJUDA"), barra);
            ayuda->setObjectName(qnombre + "_ajuda");
            h->addWidget(ayuda);
            connect(ayuda, &QPushButton::clicked, this, [this] {
                ComandoSeguro(this, Raiz(), [&] { MostrarAyudaFichero("Ajuda34.rvf", 370, 420); });
            });
            rejilla->addWidget(barra, fila++, 0, 1, 2);
            botonesAyudas_.push_back(barra);
            connect(t, &QTableWidget::cellDoubleClicked, this, [this, nombre] {
                ComandoSeguro(this, principal_.Espacio().Raiz(),
                              [&] { ComandoAyudas(nombre, ComandoAyuda::Editar); });
            });
        }
        w = t;
        break;
    }
    case TipoCampo::Imagen: {
        codigoBarras_ = new QLabel(padre);
        w = codigoBarras_;
        break;
    }
    }
    w->setObjectName(qnombre);
    controles_[nombre] = w;
    if (c.nombre == "sol6") {
        // The explanations of the total and partial justification, after their boxes.
        rejilla->addWidget(w, fila++, 0, 1, 2);
        for (const auto& [panel, texto] : {std::pair{"PanelTotal", TextoPanelTotal},
                                           std::pair{"PanelParcial", TextoPanelParcial}}) {
            auto* e = new QLabel(QTexto(texto), padre);
            e->setObjectName(QString::fromLatin1(panel));
            e->setWordWrap(true);
            e->setFrameShape(QFrame::StyledPanel);
            e->setMargin(4);
            controles_[panel] = e;
            rejilla->addWidget(e, fila++, 0, 1, 2);
        }
        return;
    }
    if (c.tipo == TipoCampo::Rejilla || c.tipo == TipoCampo::Casilla ||
        c.tipo == TipoCampo::Imagen) {
        if (etiqueta)
            rejilla->addWidget(etiqueta, fila++, 0, 1, 2);
        rejilla->addWidget(w, fila++, 0, 1, 2);
    } else {
        if (etiqueta)
            rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(w, fila++, 1);
    }
}

void TFPIC::ElegirFecha(const std::string& nombre) {
    if (!j_)
        return;
    const bool mes = nombre == "solmesf";
    const auto elegido = ElegirDeLista(
        this, mes ? QStringLiteral("Mesos") : QStringLiteral("Anys"),
        principal_.Espacio().Fichero(std::string(IdentidadAplicacion::CarpetaListados) +
                                     (mes ? "mesos.bd" : "anyos.bd")));
    if (!elegido)
        return;
    j_->PonerCampo(nombre, *elegido);
    j_->MarcarModificada();
    if (auto r = CambioFechaPortada(*j_, nombre)) {
        Informar(ObtenerMensaje(r->codigo, IdiomaMensajes(), principal_.Espacio().Raiz()));
        Volcar();
        RegistrarPagina({});
        MostrarControl(Control(QTexto(r->campo)));
        return;
    }
    Volcar();
    RegistrarPagina({});
}

void TFPIC::MostrarAyuda(int numero) {
    // Only when the help text has a window size.
    if (const auto dim = DimensionesAyuda(numero))
        MostrarAyudaFichero(FicheroAyuda(numero), dim->alto, dim->ancho);
}

void TFPIC::MostrarAyudaFichero(const std::string& fichero, int alto, int ancho) {
    const auto carpeta = principal_.Espacio().Fichero(IdentidadAplicacion::CarpetaAyuda);
    std::error_code ec;
    if (std::filesystem::is_regular_file(carpeta / fichero, ec))
        MostrarAyudaTexto(this, carpeta, alto, ancho, fichero);
}

void TFPIC::ComandoAyudas(const std::string& grid, ComandoAyuda comando) {
    if (!j_ || !estado_.botonesHabilitados)
        return;
    const bool proyecto = grid == "mem2_5";
    TTabla& tabla = proyecto ? j_->AjutsProyecto() : j_->AjutsParticipante();
    QTableWidget* t = proyecto ? ajuts_ : ajutsPart_;
    const int fila = t->currentRow() < 0 ? 1 : t->currentRow() + 1;
    const auto raiz = principal_.Espacio().Raiz();
    switch (comando) {
    case ComandoAyuda::Afegir: {
        TFmem2_5 dialogo(TDialogoAyuda::Afegir(tabla), raiz, this);
        Avisos::Actual().Ejecutar(dialogo);
        break;
    }
    case ComandoAyuda::Editar: {
        auto d = TDialogoAyuda::Editar(tabla, fila);
        if (!d)
            return;
        TFmem2_5 dialogo(std::move(*d), raiz, this);
        Avisos::Actual().Ejecutar(dialogo);
        break;
    }
    case ComandoAyuda::Eliminar:
        EliminarAyuda(tabla, fila);
        break;
    }
    AjustarAlturaFilasTodas(tabla);
    j_->ActualizarTotalesAjuts();
    j_->MarcarModificada();
    Volcar();
    RegistrarPagina(QStringLiteral("Ajuts"));
}

// ---------------------------------------------------------------- model into the controls

void TFPIC::VolcarTabla(QTableWidget* t, const TTabla& tabla) {
    if (!t)
        return;
    const QSignalBlocker b(t);
    const int columnas = tabla.NumColumnas();
    t->setColumnCount(columnas);
    QStringList cabecera;
    for (int c = 0; c < columnas; ++c)
        cabecera << QTexto(tabla.Celda(0, c));
    t->setHorizontalHeaderLabels(cabecera);
    t->setRowCount(tabla.NumFilas() - 1);
    for (int r = 1; r < tabla.NumFilas(); ++r) {
        for (int c = 0; c < columnas; ++c) {
            // A hidden column shows nothing: its texts (the participants' kept documents,
            // megabytes each) stay in the model.
            auto* item =
                new QTableWidgetItem(tabla.Ancho(c) == 0 ? QString() : QTexto(tabla.Celda(r, c)));
            t->setItem(r - 1, c, item);
        }
        t->setRowHeight(r - 1, std::max(tabla.Altura(r), 22));
    }
    for (int c = 0; c < columnas; ++c) {
        t->setColumnHidden(c, tabla.Ancho(c) == 0);
        // The widths are those of the original grid; this toolkit's fonts may need more.
        if (tabla.Ancho(c) > 0) {
            t->resizeColumnToContents(c);
            t->setColumnWidth(c, std::max(tabla.Ancho(c), t->columnWidth(c)));
        }
    }
}

void TFPIC::VolcarParticipantes() {
    if (!j_ || !grid_)
        return;
    const TTabla& t = j_->Participantes();
    VolcarTabla(grid_, t);
    grid_->horizontalHeader()->setStretchLastSection(false);
    const int actual = j_->ParticipanteActual();
    for (int r = 1; r < t.NumFilas(); ++r) {
        for (int c = 0; c < t.NumColumnas(); ++c) {
            QTableWidgetItem* item = grid_->item(r - 1, c);
            if (!item)
                continue;
            if (c == cpaEstado)
                item->setTextAlignment(Qt::AlignCenter);
            if (c == cpaCoste)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == actual) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setBackground(QColorBGR(16507878));
            }
        }
    }
    // The bold row of the participant shown needs its own width.
    for (int c = 0; c < t.NumColumnas(); ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        const int ancho = grid_->columnWidth(c);
        grid_->resizeColumnToContents(c);
        grid_->setColumnWidth(c, std::max(ancho, grid_->columnWidth(c)));
    }
    if (auto* e = qobject_cast<TPBEditEx*>(Control(QStringLiteral("totalcostparti"))))
        e->PonerTexto(QTexto(j_->Campo("totalcostparti")));
}

void TFPIC::Volcar() {
    if (!j_)
        return;
    volcando_ = true;
    for (const auto& [nombre, w] : controles_) {
        const TEstadoCampo& e = estado_.Campo(nombre);
        const QString valor = QTexto(j_->Campo(nombre));
        if (auto* ed = qobject_cast<TPBEditEx*>(w)) {
            ed->PonerTexto(valor);
            ed->setReadOnly(!e.habilitado);
            ed->setEnabled(e.habilitado);
            PonerFondo(ed, e.color);
        } else if (auto* m = qobject_cast<TMemoEx*>(w)) {
            if (m->toPlainText() != valor)
                m->setPlainText(valor);
            m->setEnabled(e.habilitado);
            PonerFondo(m, e.color);
        } else if (auto* b = qobject_cast<TCheckBoxEx*>(w)) {
            b->setChecked(j_->Marcada(nombre));
            b->setEnabled(e.habilitado);
            PonerFondo(b, e.color);
        } else if (auto* d = qobject_cast<TComboBoxExt*>(w)) {
            const QSignalBlocker bl(d);
            d->setCurrentIndex(valor.isEmpty() ? -1 : valor.toInt());
            d->setEnabled(e.habilitado);
            PonerFondo(d, e.color);
        } else if (qobject_cast<QToolButton*>(w)) {
            w->setEnabled(estado_.botonesHabilitados && e.habilitado);
        } else if (qobject_cast<QTableWidget*>(w)) {
            w->setEnabled(estado_.botonesHabilitados);
        }
        if (w != codigoBarras_) {
            // A field inside a picker box hides with its box.
            QWidget* caja = w->parentWidget() && w->parentWidget()->layout() &&
                                    qobject_cast<QHBoxLayout*>(w->parentWidget()->layout())
                                ? w->parentWidget()
                                : w;
            if (caja != w && qobject_cast<QToolButton*>(w))
                w->setVisible(e.visible);
            else
                caja->setVisible(e.visible);
        }
        if (auto it = etiquetas_.find(nombre); it != etiquetas_.end())
            it->second->setVisible(e.visible);
    }
    for (const auto& g : GruposJustificacion()) {
        // A question whose boxes are all hidden goes with them.
        auto it = etiquetas_.find(g.nombre);
        if (it == etiquetas_.end())
            continue;
        bool alguna = false;
        for (const TDescripcionCampo* c : CamposJustificacion())
            if (c->grupo == g.nombre && estado_.Campo(c->nombre).visible)
                alguna = true;
        it->second->setVisible(alguna);
    }
    for (const auto& [pagina, etiqueta] : imagenes_) {
        auto it = estado_.imagenes.find(pagina);
        std::string ruta = it == estado_.imagenes.end() ? std::string() : it->second;
        std::replace(ruta.begin(), ruta.end(), '\\', '/');
        const QPixmap dibujo(
            ruta.empty() ? QString()
                         : QString::fromStdString((principal_.Espacio().Raiz() / ruta).string()));
        etiqueta->setPixmap(dibujo);
        etiqueta->setVisible(!dibujo.isNull());
    }
    const auto& paginas = PaginasJustificacion();
    for (int i = 0; i < static_cast<int>(paginas.size()); ++i)
        paginas_->setTabVisible(i, j_->PaginaVisible(paginas[static_cast<std::size_t>(i)].nombre));
    for (QWidget* b : botonesAyudas_)
        b->setEnabled(estado_.botonesHabilitados);
    if (accionGuardar_) // a locked document has nothing to save
        accionGuardar_->setEnabled(!estado_.bloqueado);
    // Viewing the report stays possible on a locked document.
    for (QWidget* b : botonesAdjunto_)
        b->setEnabled(b->objectName() == QLatin1String("bt_visor") || estado_.botonesHabilitados);
    VolcarParticipantes();
    VolcarTabla(ajuts_, j_->AjutsProyecto());
    VolcarTabla(ajutsPart_, j_->AjutsParticipante());
    MostrarCodigoBarras();
    if (QAction* a = principal_.Accion(QStringLiteral("Imprimir")))
        a->setText(QTexto(estado_.tituloImprimir));
    volcando_ = false;
}

void TFPIC::MostrarCodigoBarras() {
    if (!codigoBarras_)
        return;
    codigoBarras_->setVisible(estado_.codigoBarrasVisible);
    codigoBarras_->clear();
    if (!estado_.codigoBarrasVisible || estado_.codigoBarras.empty())
        return;
    try {
        const std::string& texto = estado_.codigoBarras;
        TImagenGris imagen(static_cast<int>(ModulosCode128A(texto).size()) + 2 * MargenBarras,
                           AltoBarras + 2 * MargenBarras);
        DibujarCodigoBarras(imagen, texto);
        const std::string png = CodificarPng(imagen);
        QPixmap dibujo;
        dibujo.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                            static_cast<uint>(png.size()), "PNG");
        codigoBarras_->setPixmap(dibujo.scaled(dibujo.width() * 2, dibujo.height() * 2));
        codigoBarras_->setToolTip(QTexto(texto));
    } catch (const std::exception&) {
        // A code the barcode cannot encode is still shown as text.
        codigoBarras_->setText(QTexto(estado_.codigoBarras));
    }
}

void TFPIC::ReconstruirDetalle() {
    for (TFrameDespesa* f : frames_)
        f->Soltar();
    diferidos_.clear();
    while (detalle_->count() > 0) {
        QWidget* w = detalle_->widget(0);
        detalle_->removeTab(0);
        delete w;
    }
    frames_.clear();
    if (!j_ || !j_->PaginaVisible("detall_despeses")) {
        Rebasar();
        return;
    }
    // Each line's frame is built when its tab is first shown (or a command reaches it): a
    // large participant's thirty frames would otherwise hold the window still while it opens.
    auto crearPagina = [&](const TPestanaConcepto& c) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QTexto(c.nombre));
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        diferidos_.push_back({pagina, static_cast<std::size_t>(c.linea)});
        return pagina;
    };
    for (const TPestanaGasto& p : j_->Pestanas()) {
        if (p.nombreConjunto.empty()) {
            if (!p.conceptos.empty())
                detalle_->addTab(crearPagina(p.conceptos.front()), QTexto(p.titulo));
            continue;
        }
        auto* pagina = new QWidget;
        pagina->setObjectName(QTexto(p.nombre));
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        auto* conjunto = new QTabWidget(pagina);
        conjunto->setObjectName(QTexto(p.nombreConjunto));
        l->addWidget(conjunto);
        for (const TPestanaConcepto& c : p.conceptos)
            conjunto->addTab(crearPagina(c), QTexto(c.titulo));
        detalle_->addTab(pagina, QTexto(p.titulo));
    }
    // Just after "Editar" the unlocking decides the inputs of every frame of the participant
    // shown, as it stands now: those frames cannot wait.
    if (estado_.desbloqueadoPorEditar && !estado_.bloqueado)
        (void)Frames();
    Rebasar();
}

namespace {

// The frame on the tab page shown, if it was built.
// The tab pages shown, from the outer page control inwards.
std::vector<QWidget*> PaginasMostradas(QTabWidget* detalle) {
    std::vector<QWidget*> paginas;
    for (QTabWidget* t = detalle; t && t->currentWidget();
         t = t->currentWidget()->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly))
        paginas.push_back(t->currentWidget());
    return paginas;
}

TFrameDespesa* FrameMostrado(QTabWidget* detalle) {
    const auto paginas = PaginasMostradas(detalle);
    return paginas.empty() ? nullptr : paginas.back()->findChild<TFrameDespesa*>();
}

} // namespace

TFPIC::TVistaDetalle TFPIC::VistaDetalle() {
    TVistaDetalle v;
    for (const QWidget* pagina : PaginasMostradas(detalle_))
        v.pestanas << pagina->objectName();
    TFrameDespesa* frame = FrameMostrado(detalle_);
    if (!frame)
        return v;
    for (const QAbstractItemView* l : frame->findChildren<QAbstractItemView*>()) {
        if (l->objectName().isEmpty())
            continue;
        const QModelIndex i = l->currentIndex();
        v.listas.push_back({l->objectName(), i.row(), i.column(), l->verticalScrollBar()->value()});
    }
    // A list only: a field entered again could open its help.
    QWidget* f = QApplication::focusWidget();
    if (f && (f == paginas_ || f->parentWidget() == paginas_) && salidaDe_)
        f = salidaDe_; // the command left the input to run its checks
    salidaDe_ = nullptr;
    if (qobject_cast<QAbstractItemView*>(f) && frame->isAncestorOf(f))
        v.foco = f->objectName();
    return v;
}

void TFPIC::RestaurarVistaDetalle(const TVistaDetalle& vista) {
    QTabWidget* t = detalle_;
    for (const QString& nombre : vista.pestanas) {
        if (!t)
            break;
        int i = t->count() - 1;
        while (i >= 0 && t->widget(i)->objectName() != nombre)
            --i;
        if (i < 0)
            return;
        t->setCurrentIndex(i);
        t = t->widget(i)->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    TFrameDespesa* frame = FrameMostrado(detalle_);
    if (!frame)
        return;
    for (const auto& l : vista.listas)
        if (auto* lista = frame->findChild<QAbstractItemView*>(l.nombre); lista && lista->model()) {
            const QModelIndex i = lista->model()->index(l.fila, l.columna);
            if (i.isValid())
                lista->setCurrentIndex(i);
            // A frame just built has no scroll range until it is laid out.
            QTimer::singleShot(0, lista, [lista, d = l.desplazamiento] {
                lista->verticalScrollBar()->setValue(d);
            });
        }
    if (!vista.foco.isEmpty())
        if (auto* f = frame->findChild<QAbstractItemView*>(vista.foco); f && f->isEnabled())
            f->setFocus(Qt::OtherFocusReason);
}

TFrameDespesa* TFPIC::ConstruirDiferido(const QObject* pagina) {
    auto it = std::find_if(diferidos_.begin(), diferidos_.end(),
                           [&](const FrameDiferido& d) { return d.pagina == pagina; });
    if (it == diferidos_.end())
        return nullptr;
    const FrameDiferido d = *it;
    diferidos_.erase(it);
    if (!d.pagina || !j_ || d.linea >= j_->Lineas().size())
        return nullptr;
    auto* frame = new TFrameDespesa(j_->Lineas()[d.linea], estado_, principal_.Espacio().Raiz());
    frames_.push_back(frame);
    connect(frame, &TFrameDespesa::Cambiado, this, &TFPIC::AlCambiarGasto);
    connect(frame, &TFrameDespesa::IncrementoCambiado, this, [this](const QString& v) {
        ComandoSeguro(this, Raiz(), [&] {
            j_->PonerIncrementoOcupacion(v.toStdString());
            RefrescarFrames();
        });
    });
    connect(frame, &TFrameDespesa::CampoRechazado, this, [this] { rechazo_ = true; });
    connect(frame, &TFrameDespesa::ExportarParticipante, this, [this, frame] {
        ComandoSeguro(this, Raiz(), [&] {
            if (j_)
                ExportarHojasConDialogo(this, HojasParticipante(j_->Lineas()),
                                        QTexto("Despeses " + frame->Linea().xmlCodiPart));
        });
    });
    connect(frame, &TFrameDespesa::Editado, this,
            [this, frame](const TEdicionLinea& e) { RegistrarLinea(frame, e); });
    PrepararAccesibilidad(frame, LetrasOcupadas(principal_.menuBar()));
    QScrollArea* scroll = CrearScroll(d.pagina->objectName() + "_sc", frame);
    d.pagina->layout()->addWidget(scroll);
    if (d.pagina->isVisible())
        scroll->show(); // added to a page already on the screen
    return frame;
}

std::vector<TFrameDespesa*> TFPIC::Frames() {
    while (!diferidos_.empty())
        ConstruirDiferido(diferidos_.front().pagina);
    return frames_;
}

TFrameDespesa* TFPIC::FrameDeLinea(std::size_t indice) {
    if (!j_ || indice >= j_->Lineas().size())
        return nullptr;
    const TLineaGasto* linea = &j_->Lineas()[indice];
    for (TFrameDespesa* f : frames_)
        if (&f->Linea() == linea)
            return f;
    for (const FrameDiferido& d : diferidos_)
        if (d.linea == indice)
            return ConstruirDiferido(d.pagina);
    return nullptr;
}

void TFPIC::RefrescarFrames() {
    for (TFrameDespesa* f : frames_)
        f->Refrescar();
}

// ---------------------------------------------------------------- user edits

void TFPIC::AlCambiarCampo(const std::string& nombre, const std::string& valor) {
    if (!j_ || volcando_)
        return;
    j_->PonerCampo(nombre, valor);
    j_->MarcarModificada();
    RegistrarPagina({}, nombre, false);
}

void TFPIC::AlSalirCampo(TPBEditEx* campo) {
    ComandoSeguro(this, principal_.Espacio().Raiz(), [&] {
        if (!j_ || volcando_)
            return;
        const std::string nombre = campo->objectName().toStdString();
        j_->PonerCampo(nombre, campo->text().toStdString());
        const auto rechazo = SalirCampoPortada(*j_, nombre);
        if (!rechazo) {
            // A valid identity number is shown in its normalised form.
            campo->PonerTexto(QTexto(j_->Campo(nombre)));
            return;
        }
        rechazo_ = true;
        Informar(ObtenerMensaje(rechazo->codigo, IdiomaMensajes(), principal_.Espacio().Raiz()));
        Volcar();
        QPointer<QWidget> destino = Control(QTexto(rechazo->campo));
        QTimer::singleShot(0, this, [this, destino] {
            if (destino)
                MostrarControl(destino);
        });
    });
    RegistrarPagina({}, campo->objectName().toStdString());
}

void TFPIC::AlMarcar(const std::string& nombre, bool marcada) {
    ComandoSeguro(this, principal_.Espacio().Raiz(), [&] {
        if (!j_ || volcando_)
            return;
        MarcarCasilla(estado_, *j_, nombre, marcada);
        if (EsCasillaDeclaracion(nombre)) {
            auto* b = qobject_cast<QWidget*>(Control(QTexto(nombre)));
            const TEfectoDeclaracion efecto =
                ClicDeclaracion(*j_, nombre, cargando_, b && b->hasFocus());
            if (efecto.preguntar)
                ResponderDeclaracion(*j_, nombre,
                                     Avisos::Actual().Preguntar(this, PreguntaDeclaracionAyudas,
                                                                IconoAviso::Pregunta));
            if (efecto.ayuda > 0) {
                j_->MarcarModificada();
                Volcar();
                MostrarAyuda(efecto.ayuda);
            }
        }
        j_->MarcarModificada();
        Volcar();
    });
    RegistrarPagina({});
}

void TFPIC::AlCambiarGasto() {
    ComandoSeguro(this, principal_.Espacio().Raiz(), [&] {
        if (!j_)
            return;
        CambioEnGasto(*j_, cargando_);
        j_->CostePresentado(j_->ParticipanteActual());
        VolcarParticipantes();
        // What follows from a line (the participant's cost and state) is no page edit.
        Rebasar();
    });
}

// ---------------------------------------------------------------- participants

void TFPIC::SeleccionarParticipante(int fila) {
    ComandoSeguro(this, principal_.Espacio().Raiz(), [&] {
        if (!j_ || fila < 1 || fila > j_->NumParticipantes())
            return;
        const int actual = j_->ParticipanteActual();
        if (actual >= 1 && !j_->ParticipanteSinCambios(actual)) {
            const std::string pregunta = "Les dades de l'empresa participant \"" +
                                         j_->Participantes().Celda(actual, cpaCodigo) +
                                         "\" han canviat. ¿Desitja guardar els canvis?";
            if (Avisos::Actual().Mensaje(this, QTexto(pregunta), IconoAviso::Informacion,
                                         BotonesAviso::SiNo) == RespuestaAviso::Si) {
                Estado e;
                ConLineasNuevas([&] { e = j_->GuardarParticipant(actual, false); });
                if (!e)
                    Avisos::Actual().Informar(this, e.error(), IconoAviso::Error);
                else
                    GuardarSolicitud();
            }
        }
        ConLineasNuevas([&] {
            cargando_ = true;
            j_->CargarParticipante(fila);
            cargando_ = false;
        });
        // The steps recorded were made on the participant left (saved or dropped).
        if (fila != actual)
            LimpiarHistorial();
    });
    cargando_ = false;
}

void TFPIC::ValidarParticipanteActual() {
    TFErrores* lista = ListaErrores();
    if (!j_ || !lista || j_->ParticipanteActual() < 1)
        return;
    lista->PonerIdioma(IdiomaMensajes());
    lista->Vaciar();
    ValidarParticipante(*j_, estado_, j_->ParticipanteActual(), lista->Lista());
    lista->Mostrar();
    principal_.MostrarListaErrores(lista->Entradas() > 0);
    Volcar();
}

void TFPIC::GuardarParticipantActual() {
    if (!j_)
        return;
    const int actual = j_->ParticipanteActual();
    if (actual < 1)
        return;
    Estado e;
    ConLineasNuevas([&] { e = j_->GuardarParticipant(actual); });
    if (!e)
        throw ErrorVintara(e.error());
}

// ---------------------------------------------------------------- document

void TFPIC::CambiarNombre(const std::string& nuevo) {
    nombre_ = nuevo;
    if (j_)
        j_->CambiarNombre(nuevo);
    setWindowTitle(QTexto("Sol·licitud: " + nuevo));
}

std::string TFPIC::EstadoDocumento() const {
    // Reading the header does not change the document; its accessors are not const.
    return j_ ? const_cast<TJustificacion&>(*j_).Documento().Estado() : std::string();
}

std::string TFPIC::CodigoTOLVI() const {
    return j_ ? j_->Campo("codZEFOR_S_1") : std::string();
}

void TFPIC::AsignarDatosProyecto(const TXml& datos) {
    datosProyecto_ = TXml::Leer(datos.Serializar());
}

bool TFPIC::AbrirSolicitud(const std::string& nombre) {
    nombre_ = nombre;
    setWindowTitle(QTexto("Sol·licitud: " + nombre));
    acceso_ = AccederDocumento(this, Fichero(), nombre);
    if (acceso_.cancelado)
        return false;
    const bool nueva = datosProyecto_.has_value();
    if (!nueva && acceso_.bloqueo)
        OfrecerRecuperacion(this, Fichero(), nombre);
    std::optional<TXml> proyecto;
    std::string codigo;
    // A large document is decrypted and read on a worker; a cancel leaves no window, no lock.
    const QString espera = QTexto(std::string(TextoObrintSolicitud) + nombre + "…");
    std::shared_ptr<TSolicitud> leida;
    QElapsedTimer lectura; // a wait window already seen stays up for the second step
    if (nueva) {
        proyecto = NormalizarProyecto(*datosProyecto_);
        codigo = TextoNodo(BuscarHijo(BuscarHijo(proyecto->Raiz(), "projecte"), "codiproj"));
    } else {
        lectura.start();
        auto l = EjecutarConEspera<std::shared_ptr<TSolicitud>>(this, espera, [f = Fichero()] {
            return std::make_shared<TSolicitud>(TSolicitud::Cargar(f));
        });
        if (!l) {
            acceso_ = {};
            return false;
        }
        leida = std::move(*l);
        codigo = leida->Campo("xmlCodiproj");
    }
    try {
        telematico_ = DecidirTelematico(codigo, consulta_);
    } catch (const std::exception&) {
        telematico_ = false; // the server could not tell: the paper layout
    }
    if (nueva) {
        cargando_ = true;
        j_.emplace(TJustificacion::Nueva(nombre, *proyecto, telematico_));
    } else {
        auto j = EjecutarConEspera<std::shared_ptr<TJustificacion>>(
            this, espera,
            [leida, nombre, telematico = telematico_] {
                return std::make_shared<TJustificacion>(
                    TJustificacion::Abrir(nombre, std::move(*leida), telematico));
            },
            lectura.elapsed() > TFEsperaTrabajo::kRetardoMs ? 0 : TFEsperaTrabajo::kRetardoMs);
        if (!j) {
            acceso_ = {};
            return false;
        }
        cargando_ = true;
        j_.emplace(std::move(**j));
    }
    estado_ = EstadoAlAbrir(*j_, telematico_, nueva);
    if (acceso_.soloLectura) {
        Bloquear(estado_);
        setWindowTitle(QTexto("Sol·licitud: " + nombre + " (només consulta)"));
    }
    cargando_ = false;
    datosProyecto_.reset();
    if (!nueva && acceso_.bloqueo)
        ResolverPendiente(this, principal_.Espacio(), Fichero(), *j_, estado_, telematico_,
                          [this](bool mostrar) {
                              if (mostrar)
                                  MostrarEspera(principal_, QTexto(TextosServidor::EsperaEnvio));
                              else
                                  OcultarEspera(principal_);
                          });
    if (acceso_.bloqueo)
        autoguardado_ = new TAutoguardado(
            this, [this] { return Fichero(); },
            [this]() -> std::optional<std::string> {
                if (!j_ || (!j_->Modificada() && j_->SinCambios()))
                    return std::nullopt;
                return j_->XmlActual();
            },
            MinutosRecuperacionEspacio(principal_.Espacio()),
            [this] { return j_ ? j_->VersionCambios() : 0; });
    ReconstruirDetalle();
    Volcar();
    if (TFErrores* lista = ListaErrores()) {
        lista->PonerIdioma(IdiomaMensajes());
        lista->Vaciar();
        ComprobarAdjunto(*j_, principal_.RutaSolicitudes(), lista->Lista());
        lista->Mostrar();
        principal_.MostrarListaErrores(lista->Entradas() > 0);
    }
    return true;
}

void TFPIC::GuardarSolicitud() {
    if (!j_)
        return;
    if (acceso_.soloLectura)
        throw ErrorVintara(std::string(TextoSoloLectura));
    try {
        j_->GuardarSolicitud(Fichero());
    } catch (const ErrorCambiadoEnDisco& e) {
        ResolverCambioEnDisco(e.what());
        return;
    }
    j_->MarcarModificada(false);
    principal_.statusBar()->showMessage(QTexto("Document \"" + nombre_ + "\" desat."), 5000);
    if (autoguardado_)
        autoguardado_->Olvidar();
}

void TFPIC::ConservarRecuperacion() {
    // Every typed character already reached the model; no field check runs now, since
    // nobody is there to answer it.
    if (autoguardado_ && j_)
        autoguardado_->Ahora();
}

void TFPIC::ResolverCambioEnDisco(const std::string& motivo) {
    const std::string nuevo = NombreLibre(principal_.Espacio(), nombre_);
    if (PreguntarCambioEnDisco(this, motivo, nuevo)) {
        const std::filesystem::path fichero = principal_.Espacio().Documento(nuevo);
        TBloqueo bloqueo = TBloqueo::Tomar(fichero, "La sol·licitud " + nuevo);
        j_->GuardarSolicitud(fichero);
        if (autoguardado_)
            autoguardado_->Olvidar();
        acceso_.bloqueo = std::move(bloqueo);
        CambiarNombre(nuevo);
        j_->MarcarModificada(false);
        Informar("Les dades s'han desat com a la sol·licitud " + nuevo + ".");
        return;
    }
    cargando_ = true;
    j_.emplace(TJustificacion::Abrir(nombre_, Fichero(), telematico_));
    estado_ = EstadoAlAbrir(*j_, telematico_, false);
    cargando_ = false;
    ReconstruirDetalle();
    Volcar();
    LimpiarHistorial();
}

bool TFPIC::SalirDelCampo() {
    rechazo_ = false;
    QWidget* foco = QApplication::focusWidget();
    if (foco && isAncestorOf(foco)) {
        salidaDe_ = foco;
        paginas_->setFocus(Qt::OtherFocusReason);
        // Without an active window the focus does not move: the field's check (the page's or
        // the expense frame's) runs here.
        if (auto* e = qobject_cast<TPBEditEx*>(foco); e && QApplication::focusWidget() == foco)
            emit e->Salida(e);
    }
    return !rechazo_;
}

void TFPIC::ValidarSolicitud() {
    TFErrores* lista = ListaErrores();
    if (!j_ || !lista)
        return;
    TResultadoValidacion r;
    ConLineasNuevas([&] {
        cargando_ = true;
        r = vintara::ValidarSolicitud(*j_, estado_, principal_.RutaSolicitudes(), lista->Lista());
        cargando_ = false;
    });
    cargando_ = false;
    lista->Mostrar();
    if (r.avisoSinJustificar)
        Avisos::Actual().Mensaje(this, QTexto(TextoSinJustificar), IconoAviso::Informacion,
                                 BotonesAviso::OkCancelar);
}

void TFPIC::Imprimir(bool borrador, bool manual) {
    if (!j_)
        return;
    const TSistemaLocal sistema;
    TEntornoImpresion e{
        .informar = [this](const std::string& m) { Avisos::Actual().Informar(this, m); },
        .error =
            [this](const std::string& m) { Avisos::Actual().Informar(this, m, IconoAviso::Error); },
        .mostrarEspera = [this](const std::string& m) { MostrarEspera(principal_, QTexto(m)); },
        .ocultarEspera = [this] { OcultarEspera(principal_); },
        .pitido = [] { QApplication::beep(); },
        .conversor = EntornoConversor{sistema},
    };
    PonerDeteccionesImpresion(e, this, principal_.Espacio(), sistema);
    // The converter's runs are waited for with the window alive.
    e.conversor.alEsperar = [] { QApplication::processEvents(); };
    e.conversor.informar = e.informar;
    const TCarpetasImpresion carpetas = CarpetasImpresion(principal_.Espacio().Raiz());
    ConLineasNuevas([&] {
        if (manual)
            vintara::ImprimirSolicitudManual(*j_, carpetas, e);
        else
            vintara::ImprimirSolicitud(*j_, borrador, carpetas, e);
        GuardarFormularioEnvio();
    });
}

void TFPIC::GuardarFormularioEnvio() {
    // The send form the print carries is left in the workspace, as the agency's copy.
    if (j_)
        EscribirFicheroAtomico(principal_.Espacio().Fichero("xml_envio.xml"),
                               GenerarXmlEnvio(j_->DatosEnvio()));
}

void TFPIC::ImprimirSolicitud(bool borrador) {
    Imprimir(borrador, false);
}

void TFPIC::ImprimirSolicitudManual() {
    Imprimir(false, true);
}

void TFPIC::ObtenerYEnviarCodigo() {
    if (!j_)
        return;
    if (acceso_.soloLectura) {
        Avisos::Actual().Informar(this, TextoSoloLectura, IconoAviso::Advertencia);
        return;
    }
    // A submission left pending is settled first: never a second code for one document.
    if (ResolverPendiente(this, principal_.Espacio(), Fichero(), *j_, estado_, telematico_)) {
        ReconstruirDetalle();
        Volcar();
        return;
    }
    const bool presentada =
        ObtenerCodigoVentana({this, principal_, Fichero(), *j_, estado_, telematico_,
                              [this] {
                                  ReconstruirDetalle();
                                  Volcar();
                              },
                              [this] { ImprimirSolicitudManual(); }});
    if (presentada)
        GuardarFormularioEnvio();
}

void TFPIC::EditarSolicitud() {
    if (!j_)
        return;
    if (acceso_.soloLectura) {
        Avisos::Actual().Informar(this, TextoSoloLectura, IconoAviso::Advertencia);
        return;
    }
    ConLineasNuevas([&] {
        cargando_ = true;
        j_.emplace(EditarJustificacion(Fichero(), nombre_, estado_));
        cargando_ = false;
    });
    cargando_ = false;
    // The unlocking decided the inputs of the frames shown now; frames built later (another
    // participant) follow the rules of their lines.
    estado_.desbloqueadoPorEditar = false;
    LimpiarHistorial(); // the document was read again
}

// ---------------------------------------------------------------- navigation

void TFPIC::MostrarControl(QWidget* w, bool enfocar) {
    if (!w || !isAncestorOf(w))
        return;
    show();
    // Going down from the window: each page control shows the page holding the control.
    std::vector<QWidget*> camino;
    for (QWidget* p = w; p && p != this; p = p->parentWidget())
        camino.push_back(p);
    for (auto it = camino.rbegin(); it != camino.rend(); ++it) {
        QWidget* p = *it;
        if (auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tab = qobject_cast<QTabWidget*>(pila->parentWidget()))
                tab->setCurrentWidget(p);
    }
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
        if (auto* sc = qobject_cast<QScrollArea*>(p))
            sc->ensureWidgetVisible(w);
    if (enfocar && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

void TFPIC::IrAlCampo(const std::string& control, const std::string& contenedor,
                      const std::string& fila) {
    if (!j_)
        return;
    if (!fila.empty()) {
        int r = 0;
        try {
            r = std::stoi(fila);
        } catch (const std::exception&) {
            r = 0;
        }
        if (grid_)
            MostrarControl(grid_);
        if (r >= 1)
            SeleccionarParticipante(r);
    }
    QWidget* destino = nullptr;
    const QString nombre = QTexto(control);
    if (!contenedor.empty()) {
        if (auto* caja = findChild<QWidget*>(QTexto(contenedor))) {
            ConstruirDiferido(caja); // an expense tab not shown yet has no fields until built
            destino = caja->findChild<QWidget*>(nombre);
        }
    }
    if (!destino)
        destino = Control(nombre);
    MostrarControl(destino);
}

// ---------------------------------------------------------------- window

void TFPIC::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!mostrada_) {
        // A document window fills the main window's document area.
        mostrada_ = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            QTimer::singleShot(0, sub, [sub] { sub->showMaximized(); });
    }
    // A window is shown with its first page and scroll boxes at the top.
    for (int i = 0; i < paginas_->count(); ++i)
        if (paginas_->isTabVisible(i)) {
            paginas_->setCurrentIndex(i);
            break;
        }
    for (QScrollArea* sc : findChildren<QScrollArea*>())
        sc->verticalScrollBar()->setValue(0);
}

bool TFPIC::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && j_)
        if (QAction* a = principal_.Accion(QStringLiteral("Imprimir")))
            a->setText(QTexto(estado_.tituloImprimir));
    return QWidget::event(e);
}

void TFPIC::closeEvent(QCloseEvent* e) {
    if (!j_) {
        e->accept();
        return;
    }
    if (acceso_.soloLectura) { // nothing can have changed, and nothing may be written
        principal_.MostrarListaErrores(false);
        e->accept();
        return;
    }
    if (isMinimized())
        showMaximized();
    SalirDelCampo();
    bool cambiado = true;
    try {
        cambiado = !j_->ParticipanteSinCambios(j_->ParticipanteActual()) || !j_->SinCambios();
    } catch (const std::exception&) {
    }
    if (cambiado &&
        Avisos::Actual().Mensaje(this, QTexto("Desitja guardar les dades de " + nombre_ + "?"),
                                 IconoAviso::Pregunta, BotonesAviso::SiNo) == RespuestaAviso::Si) {
        try {
            GuardarParticipantActual();
            GuardarSolicitud();
        } catch (const std::exception& ex) {
            // Nothing is lost: the window stays open with its data.
            Avisos::Actual().Informar(this, ex.what(), IconoAviso::Error);
            principal_.PonerCierreCancelado();
            e->ignore();
            return;
        }
    }
    principal_.MostrarListaErrores(false);
    j_->LimpiarAdjuntos(Fichero());
    if (autoguardado_)
        autoguardado_->Olvidar(); // closed on purpose: nothing to recover
    e->accept();
}

// ---------------------------------------------------------------- undo and redo

void TFPIC::Rebasar() {
    if (!j_)
        return;
    base_ = TomarInstantanea(*j_, estado_);
    if (estado_.bloqueado)
        historial_->clear();
}

void TFPIC::LimpiarHistorial() {
    historial_->clear();
    Rebasar();
}

void TFPIC::CerrarPaso() {
    if (historial_->index() > 0)
        if (auto* c = dynamic_cast<TComandoDeshacer*>(
                const_cast<QUndoCommand*>(historial_->command(historial_->index() - 1))))
            c->Cerrar();
}

void TFPIC::RegistrarPagina(const QString& texto, const std::string& clave, bool cerrar) {
    if (!j_ || volcando_ || cargando_ || estado_.bloqueado)
        return;
    ComandoSeguro(this, Raiz(), [&] {
        TInstantaneaPagina ahora = TomarInstantanea(*j_, estado_);
        TCambioPagina cambio = DiferenciaPagina(base_, ahora);
        base_ = std::move(ahora);
        if (cambio.Vacio()) {
            if (cerrar)
                CerrarPaso();
            return;
        }
        QString nombre = texto;
        if (nombre.isEmpty() && !cambio.campos.empty()) {
            const std::string& campo = cambio.campos.front().nombre;
            auto it = etiquetas_.find(campo);
            auto* l = it != etiquetas_.end() ? qobject_cast<QLabel*>(it->second) : nullptr;
            QString etiqueta = l ? l->text() : QTexto(campo);
            if (etiqueta.endsWith(QLatin1Char(':')))
                etiqueta.chop(1);
            nombre = QStringLiteral("Modificació de ") + etiqueta.trimmed();
        }
        historial_->push(new TComandoDeshacer(
            nombre, [this, c = std::move(cambio)](bool deshacer) { AplicarPagina(c, deshacer); },
            clave.empty() ? std::string() : "p:" + clave));
        if (cerrar)
            CerrarPaso();
    });
}

void TFPIC::AplicarPagina(const TCambioPagina& cambio, bool deshacer) {
    ComandoSeguro(this, Raiz(), [&] {
        if (!j_)
            return;
        AplicarCambioPagina(*j_, estado_, cambio, deshacer);
        Volcar();
        base_ = TomarInstantanea(*j_, estado_);
        // The user sees where the step happened, without entering the field.
        QWidget* donde = nullptr;
        if (!cambio.campos.empty())
            donde = Control(QTexto(cambio.campos.front().nombre));
        else if (cambio.ajutsParticipante)
            donde = ajutsPart_;
        else if (cambio.ajutsProyecto)
            donde = ajuts_;
        if (donde && donde->isVisibleTo(this))
            MostrarControl(donde, false);
    });
}

void TFPIC::RegistrarLinea(TFrameDespesa* frame, const TEdicionLinea& edicion) {
    if (!j_ || estado_.bloqueado)
        return;
    auto& lineas = j_->Lineas();
    const TLineaGasto* l = &frame->Linea();
    if (lineas.empty() || l < lineas.data() || l >= lineas.data() + lineas.size())
        return;
    const auto indice = static_cast<std::size_t>(l - lineas.data());
    if (edicion.lista || edicion.antes != edicion.despues)
        historial_->push(new TComandoDeshacer(
            edicion.texto, [this, indice, e = edicion](bool d) { AplicarLinea(indice, e, d); },
            edicion.lista ? std::string() : "l:" + std::to_string(indice) + ":" + edicion.campo));
    if (edicion.lista || edicion.cerrar)
        CerrarPaso();
}

void TFPIC::AplicarLinea(std::size_t indice, const TEdicionLinea& e, bool deshacer) {
    ComandoSeguro(this, Raiz(), [&] {
        if (!j_ || indice >= j_->Lineas().size())
            return;
        TLineaGasto& linea = j_->Lineas()[indice];
        // The step is shown where it happened, whose frame may not have been built yet.
        TFrameDespesa* frame = FrameDeLinea(indice);
        if (e.lista) {
            AplicarCambioLista(linea, *e.lista, deshacer);
            if (frame)
                frame->Refrescar();
            AlCambiarGasto();
        } else if (frame) {
            // As typed and left: totals, the increment of the phase, the participant.
            frame->PonerEntrada(e.campo, deshacer ? e.antes : e.despues);
        }
        if (frame)
            MostrarControl(e.lista ? static_cast<QWidget*>(frame->Tabla(e.lista->lista))
                                   : frame->Campo(e.campo),
                           false);
    });
}

void TFPIC::Deshacer() {
    if (!j_ || estado_.bloqueado || !SalirDelCampo())
        return; // a value its check refused stays for the user to mend
    RegistrarPagina({});
    CerrarPaso();
    historial_->undo();
}

void TFPIC::Rehacer() {
    if (!j_ || estado_.bloqueado || !SalirDelCampo())
        return;
    RegistrarPagina({});
    CerrarPaso();
    historial_->redo();
}

void InstalarVentanaJustificacion(TFPrincipal& principal) {
    auto* lista = new TFErrores(principal, &principal);
    principal.PonerListaErrores(lista);
    // It exists before any validation.
    principal.MostrarListaErrores(true);
    principal.MostrarListaErrores(false);
    principal.PonerFabricaVentanas(
        [](TFPrincipal& p) -> TVentanaDocumento* { return new TFPIC(p); });
}

void RegistrarVentanaJustificacion(TArranque& arranque) {
    arranque.Registrar(OrdenArranque::ListaErrores, "lista de errores",
                       [](TFPrincipal& p) { InstalarVentanaJustificacion(p); });
}

} // namespace vintara
