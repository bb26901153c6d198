/*
 * Builds the window's pages from the description tables and carries values between their widgets
 * and the model in s_.j. The constructor makes one tab per described page; field widgets are filed
 * by name in controles_ and their labels in etiquetas_, and Volcar, Control and NombrarCampos work
 * from those maps. What the user does goes from a widget's signal to the model and then to
 * deshacer_ as an undo step. Volcar goes the other way, and the handlers of edits and boxes do
 * nothing while s_.volcando is set, so filling the window is not taken for typing.
 */
#include "form/gui/PaginasVentana.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "expenses/gui/TFSelectorLista.h"
#include "form/CamposPortada.h"
#include "form/ModosJustificacion.h"
#include "form/OtrasAyudas.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "form/TextosVentana.h"
#include "form/gui/AyudaCampos.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/EtiquetaCodigoBarras.h"
#include "form/gui/ImagenPagina.h"
#include "form/gui/PanelAdjunto.h"
#include "form/gui/PuenteDeshacer.h"
#include "form/gui/RejillasOtrasAyudas.h"
#include "form/gui/SolicitudVentana.h"
#include "model/IdiomaMensajes.h"
#include "model/Mensajes.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace {

// Gives nullptr for a name that is no group, which is how callers tell a field outside any group.
const TGrupoCasillas* Grupo(std::string_view nombre) {
    for (const auto& g : GruposJustificacion())
        if (g.nombre == nombre)
            return &g;
    return nullptr;
}

// The boxes that get the extra declaration step in AlMarcar. Names are compared whole, so "sol6"
// is an ordinary box.
bool EsCasillaDeclaracion(std::string_view n) {
    return n == "sol1" || n == "sol2" || n == "sol7" || n == "sol8" || n == "a_sol1" ||
           n == "a_sol2" || n == "a_sol7" || n == "a_sol8";
}

} // namespace

// The scroll area takes ownership of contenido and, being resizable, keeps it as wide as the view.
// It has no parent itself until the caller adds it to a layout.
QScrollArea* CrearScroll(const QString& nombre, QWidget* contenido, const QString& titulo) {
    auto* sc = new QScrollArea;
    sc->setObjectName(nombre);
    sc->setAccessibleName(titulo.trimmed());
    sc->setWidgetResizable(true);
    sc->setWidget(contenido);
    sc->verticalScrollBar()->setSingleStep(5);
    return sc;
}

// The other helpers must be ready before this runs, because building the pages already calls
// adjunto_ and ayudas_. The widgets stay without values until Volcar.
TPaginasVentana::TPaginasVentana(QWidget* ventana, TSolicitudVentana& solicitud,
                                 TPuenteDeshacer& deshacer, TAyudaCampos& ayuda,
                                 TPanelAdjunto& adjunto, TRejillasOtrasAyudas& ayudas)
    : ventana_(ventana), s_(solicitud), deshacer_(deshacer), ayuda_(ayuda), adjunto_(adjunto),
      ayudas_(ayudas) {
    auto* l = new QVBoxLayout(ventana);
    l->setContentsMargins(2, 2, 2, 2);
    pestanas_ = new QTabWidget(ventana);
    pestanas_->setObjectName(QStringLiteral("AdvPageControl1"));
    pestanas_->setAccessibleName(QStringLiteral("Pàgines de la sol·licitud"));
    // SalirDelCampo parks the focus here to make an input run its exit check, so the tab control
    // has to accept focus.
    pestanas_->setFocusPolicy(Qt::StrongFocus);
    l->addWidget(pestanas_);
    // Tabs are added in the order of PaginasJustificacion, and Volcar uses the position in that
    // list as the tab index. A tab inserted elsewhere would shift the pages it shows and hides.
    for (const auto& p : PaginasJustificacion())
        pestanas_->addTab(ConstruirPagina(p), QTexto(p.titulo));
}

// The map answers first; the search by object name through the whole window then finds widgets
// that were never filed there, such as the scroll areas. The result is nullptr when neither knows
// the name.
QWidget* TPaginasVentana::Control(const QString& nombre) const {
    if (auto it = controles_.find(nombre.toStdString()); it != controles_.end())
        return it->second;
    return ventana_->findChild<QWidget*>(nombre);
}

// The field's label without its closing colon, so "Import:" gives "Import". A field with no label,
// such as a box, which carries its caption itself, gives its internal name.
QString TPaginasVentana::NombreCampo(const std::string& campo) const {
    auto it = etiquetas_.find(campo);
    auto* l = it != etiquetas_.end() ? qobject_cast<QLabel*>(it->second) : nullptr;
    QString etiqueta = l ? l->text() : QTexto(campo);
    if (etiqueta.endsWith(QLatin1Char(':')))
        etiqueta.chop(1);
    return etiqueta.trimmed();
}

// One page, in one of three shapes: "detall_despeses" gets only an empty tab control,
// "participants" a toolbar above its fields, and the rest just the fields in a scrolling grid.
// Pages listed in logos also get a picture row on top.
QWidget* TPaginasVentana::ConstruirPagina(const TDescripcionPagina& p) {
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
        auto* imagen = new TImagenPagina(pagina);
        imagen->setObjectName(QStringLiteral("imagen_") + QTexto(p.nombre));
        // Filed under the page's name, the key Volcar looks up in s_.estado.imagenes; the picture
        // stays empty until then.
        imagenes_[std::string(p.nombre)] = imagen;
        // No alignment: an aligned widget gets only its hint, the shrunk picture's own width.
        cabecera->addWidget(imagen, 1);
        auto* feder = new QLabel(pagina);
        feder->setObjectName(QString::fromLatin1(it->second));
        feder->setPixmap(QPixmap(QString::fromStdString(
            (s_.principal.Espacio().Carpeta(IdentidadAplicacion::CarpetaImagenes) / "feder.png")
                .string())));
        // Filing the mark with the fields lets Volcar show or hide it by the state kept under its
        // own name.
        controles_[it->second] = feder;
        cabecera->addWidget(feder, 0, Qt::AlignRight | Qt::AlignTop);
        l->addLayout(cabecera);
    }
    if (p.nombre == "detall_despeses") {
        detalle_ = new QTabWidget(pagina);
        detalle_->setObjectName(QStringLiteral("AdvPageControl2"));
        detalle_->setAccessibleName(QStringLiteral("Línies de despesa"));
        l->addWidget(detalle_);
        // Leaves before the field grid and the accessibility pass, as this page has no fields of
        // its own at this point.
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
        // With WidgetWithChildrenShortcut the key works only while the focus is inside a widget
        // that has the action. On the toolbar alone it would not reach the inputs, so the window
        // gets the action too.
        ventana_->addAction(guardar);
        accionDesa_ = guardar;
        auto* validar = new QAction(QStringLiteral("Valida participant"), ventana_);
        validar->setObjectName(QStringLiteral("Validar"));
        validar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        validar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ventana_->addAction(validar);
        accionValida_ = validar;
        l->addWidget(barra);
    }
    auto* contenido = new QWidget;
    auto* rejilla = new QGridLayout(contenido);
    rejilla->setColumnStretch(1, 1);
    // ConstruirCampo moves fila on by the rows each field takes. Three one-row fields fill rows 0
    // to 2, and row 3, still empty, then gets the stretch that keeps them at the top.
    int fila = 0;
    for (const auto& c : p.campos)
        ConstruirCampo(c, rejilla, fila, contenido);
    rejilla->setRowStretch(fila, 1);
    // A page without a scroll name of its own takes one from the page: "memoria" gives
    // "memoria_sc".
    const QString scroll = p.scroll.empty() ? QTexto(p.nombre) + "_sc" : QTexto(p.scroll);
    l->addWidget(CrearScroll(scroll, contenido, QTexto(p.titulo)));
    // Reads controles_ and etiquetas_, so it has to come after the loop that fills them.
    NombrarCampos(p);
    PrepararAccesibilidad(pagina, LetrasOcupadas(s_.principal.menuBar()));
    return pagina;
}

void TPaginasVentana::NombrarCampos(const TDescripcionPagina& p) {
    // What a screen reader says of each field: its label (or its name in messages, or the
    // page's title for a table), then the text of its help.
    const auto ayudas = s_.principal.Espacio().Fichero(IdentidadAplicacion::CarpetaAyuda);
    for (const auto& c : p.campos) {
        const auto control = controles_.find(std::string(c.nombre));
        // Hidden fields have no widget, and the barcode is left without a name.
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
        // A box alone says "Sí": it is announced with the question it answers.
        if (const TGrupoCasillas* g = Grupo(c.grupo); g && g->texto != c.etiqueta) {
            // For a group text "vol rebre" and a box "Sí" the result is "Vol rebre: Sí". The first
            // letter is changed in place, so a group's text must not be empty. When text and
            // caption are the same the step is skipped, as it would say the same twice.
            QString pregunta = QTexto(g->texto);
            pregunta[0] = pregunta[0].toUpper();
            nombre = pregunta + QStringLiteral(": ") + nombre;
        }
        w->setAccessibleName(nombre);
        w->setProperty(PropiedadSoloMostrar, c.soloLectura);
        if (c.ayuda > 0)
            w->setAccessibleDescription(DescripcionDeAyuda(ayudas / FicheroAyuda(c.ayuda)));
    }
}

// Builds one field at row fila and leaves fila at the next free row. Most types only set w and
// share the steps after the switch; the "ruta" field and the fields with a picker return earlier,
// so they set their object name, file themselves in controles_ and advance fila on their own.
void TPaginasVentana::ConstruirCampo(const TDescripcionCampo& c, QGridLayout* rejilla, int& fila,
                                     QWidget* padre) {
    if (c.oculto)
        return; // carriers live in the model only
    const std::string nombre(c.nombre);
    const QString qnombre = QTexto(c.nombre);
    QLabel* etiqueta = nullptr;
    // A field without a caption may get one from its name: the prefix "mem2_5_11_" is 10
    // characters long, so "mem2_5_11_3" takes the text of column 3 in row 0 of the table. The rest
    // of such a name must begin with a number, or std::stoi throws.
    std::string texto(c.etiqueta);
    // The totals under the other-aids tables are named after the column they add up.
    if (const auto p = nombre.find("mem2_5_11_"); texto.empty() && p != std::string::npos)
        texto = "Total " + NuevaTablaAjuts().Celda(0, std::stoi(nombre.substr(p + 10))) + ":";
    // A box draws its caption itself, so it gets no label here and no entry in etiquetas_.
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
            // With an M 11 pixels wide, a length of 8 gives 9 * 11 + 16 = 115 pixels, while a
            // length of 100 would give 1127 and is held at 760.
            e->setMaximumWidth(std::min(ancho + 16, 760));
        }
        e->caracteres = c.caracteres;
        e->soloDigitos = c.nombre == "soldiaf";
        // Each change is stored without any check; the check waits for Salida, when the user
        // leaves the input. The name is captured by value because the local is gone by then.
        connect(e, &TPBEditEx::Cambiado, this, [this, nombre](TPBEditEx* f) {
            ComandoSeguro(ventana_, s_.Raiz(),
                          [&] { AlCambiarCampo(nombre, f->text().toStdString()); });
        });
        connect(e, &TPBEditEx::Salida, this, &TPaginasVentana::AlSalirCampo);
        if (c.ayuda > 0) {
            e->setProperty("ayuda", c.ayuda);
            connect(e, &TPBEditEx::Entrada, this, [this, n = c.ayuda](TPBEditEx* f) {
                // The focus coming back when a dialog closes is not an entry.
                if (f->text().isEmpty() && !s_.volcando &&
                    f->razonEntrada != Qt::ActiveWindowFocusReason)
                    ComandoSeguro(ventana_, s_.Raiz(), [&] { ayuda_.Consejo(n, f); });
            });
        }
        w = e;
        // The panel places the input among its own widgets, so what goes into the grid is the
        // widget it returns and not e.
        if (c.nombre == "ruta") {
            e->setObjectName(qnombre);
            controles_[nombre] = e;
            rejilla->addWidget(etiqueta, fila, 0, Qt::AlignBottom);
            rejilla->addWidget(adjunto_.Construir(e, padre), fila++, 1);
            return;
        }
        if (!c.compoFoco.empty()) {
            // The picker of a read-only field (month, year).
            auto* caja = new QWidget(padre);
            // Volcar recognises a picker's box by its QHBoxLayout and hides the whole box with the
            // field. With another kind of layout only the input would be hidden, and the box would
            // stay.
            auto* h = new QHBoxLayout(caja);
            h->setContentsMargins(0, 0, 0, 0);
            e->setParent(caja);
            h->addWidget(e);
            auto* boton = new QToolButton(caja);
            boton->setObjectName(QTexto(c.compoFoco));
            boton->setText(QStringLiteral("..."));
            // Read by its purpose, not as "...".
            QString que = QTexto(texto).remove(QLatin1Char('&')).remove(QLatin1Char(':'));
            // A label "Mes:" gives "Tria mes".
            boton->setAccessibleName(QStringLiteral("Tria %1").arg(que.trimmed().toLower()));
            boton->setToolTip(boton->accessibleName());
            h->addWidget(boton);
            h->addStretch(1);
            // Filed under its own name, so the button is enabled and shown by a state apart from
            // that of its input.
            controles_[std::string(c.compoFoco)] = boton;
            connect(boton, &QToolButton::clicked, this, [this, nombre] {
                ComandoSeguro(ventana_, s_.Raiz(), [&] { ElegirFecha(nombre); });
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
        // textChanged also comes from setPlainText, so without the test on s_.volcando filling the
        // window would count as an edit.
        connect(m, &QPlainTextEdit::textChanged, this, [this, nombre, m] {
            if (!s_.volcando)
                ComandoSeguro(ventana_, s_.Raiz(),
                              [&] { AlCambiarCampo(nombre, m->toPlainText().toStdString()); });
        });
        w = m;
        break;
    }
    case TipoCampo::Casilla: {
        if (const TGrupoCasillas* g = Grupo(c.grupo)) {
            // The question is shown once, above the group's first box.
            bool primera = true;
            // The first field of the group in the whole list decides: only the box with that
            // field's name brings the question, and the later ones find another name there.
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
                // Filed under the group's name, not the box's; Volcar finds it that way to hide it
                // when no box of the group is visible.
                etiquetas_[std::string(c.grupo)] = pregunta;
            }
        }
        auto* b = new TCheckBoxEx(QTexto(c.etiqueta), padre);
        b->setProperty("ayuda", c.ayuda);
        // clicked comes only from the user, not from the setChecked in Volcar, so filling the
        // window does not run AlMarcar.
        connect(b, &QCheckBox::clicked, this, [this, nombre](bool m) { AlMarcar(nombre, m); });
        w = b;
        break;
    }
    case TipoCampo::Desplegable: {
        auto* d = new TComboBoxExt(padre);
        d->setProperty("ayuda", c.ayuda);
        for (auto e : c.elementos)
            d->addItem(QTexto(e));
        // activated comes only from the user's choice. The index is stored as text: choosing the
        // third item stores "2", which Volcar turns back into an index.
        connect(d, &QComboBox::activated, this, [this, nombre](int i) {
            ComandoSeguro(ventana_, s_.Raiz(), [&] { AlCambiarCampo(nombre, std::to_string(i)); });
            deshacer_.RegistrarPagina({});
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
        if (c.nombre != "grid_participants")
            ayudas_.Construir(nombre, t, rejilla, fila, padre);
        w = t;
        break;
    }
    case TipoCampo::Imagen: {
        // Kept apart because Volcar leaves this label's visibility to MostrarCodigoBarras.
        codigoBarras_ = new QLabel(padre);
        w = codigoBarras_;
        break;
    }
    }
    // AlSalirCampo reads the field's name back from the object name, so it has to be the name the
    // model uses.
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
            // Filed like fields, so that the state can show one panel and hide the other by name.
            controles_[panel] = e;
            rejilla->addWidget(e, fila++, 0, 1, 2);
        }
        return;
    }
    // Tables, boxes and the barcode span both columns with any label on a row above, so a labelled
    // table at row 4 leaves fila at 6. Other fields put the label beside them and use one row.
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

// Fills a read-only date field from a list; a cancelled choice changes nothing. The value goes
// into the model first because CambioFechaPortada checks it there. When it objects, the user gets
// the message, the window is filled from the model and the field named in the answer is shown.
void TPaginasVentana::ElegirFecha(const std::string& nombre) {
    if (!s_.j)
        return;
    // Any name other than "solmesf" gets the list of years.
    const bool mes = nombre == "solmesf";
    const auto elegido = ElegirDeLista(
        ventana_, mes ? QStringLiteral("Mesos") : QStringLiteral("Anys"),
        s_.principal.Espacio().Fichero(std::string(IdentidadAplicacion::CarpetaListados) +
                                       (mes ? "mesos.bd" : "anyos.bd")));
    if (!elegido)
        return;
    s_.j->PonerCampo(nombre, *elegido);
    s_.j->MarcarModificada();
    if (auto r = CambioFechaPortada(*s_.j, nombre)) {
        Avisos::Actual().Informar(ventana_, ObtenerMensaje(r->codigo, IdiomaMensajes(), s_.Raiz()));
        s_.volcar();
        deshacer_.RegistrarPagina({});
        MostrarControl(Control(QTexto(r->campo)));
        return;
    }
    s_.volcar();
    deshacer_.RegistrarPagina({});
}

// Shows the model and the field state in every filed widget, then settles the group questions, the
// page pictures, the visible tabs and the barcode. It writes nothing to the model.
void TPaginasVentana::Volcar() {
    if (!s_.j)
        return;
    if (accionDesa_) // a locked document has nothing to save
        accionDesa_->setEnabled(!s_.estado.bloqueado);
    // The map also holds picker buttons, marks and panels, so both Campo calls are made with names
    // that are not fields; for marks and panels only the visibility is used.
    for (const auto& [nombre, w] : controles_) {
        const TEstadoCampo& e = s_.estado.Campo(nombre);
        const QString valor = QTexto(s_.j->Campo(nombre));
        if (auto* ed = qobject_cast<TPBEditEx*>(w)) {
            ed->PonerTexto(valor);
            ed->setReadOnly(!e.habilitado);
            ed->setEnabled(e.habilitado);
            PonerFondo(ed, e.color);
        } else if (auto* m = qobject_cast<TMemoEx*>(w)) {
            // Setting the same text again would send the cursor to the start and drop the editor's
            // own undo history, so it is set only when it differs.
            if (m->toPlainText() != valor)
                m->setPlainText(valor);
            m->setEnabled(e.habilitado);
            PonerFondo(m, e.color);
        } else if (auto* b = qobject_cast<TCheckBoxEx*>(w)) {
            b->setChecked(s_.j->Marcada(nombre));
            b->setEnabled(e.habilitado);
            PonerFondo(b, e.color);
        } else if (auto* d = qobject_cast<TComboBoxExt*>(w)) {
            const QSignalBlocker bl(d);
            // An empty value selects nothing (-1); "2" selects the third item.
            d->setCurrentIndex(valor.isEmpty() ? -1 : valor.toInt());
            d->setEnabled(e.habilitado);
            PonerFondo(d, e.color);
        } else if (qobject_cast<QToolButton*>(w)) {
            // A picker needs both the window's buttons and its own state enabled, while tables
            // follow the window's flag alone.
            w->setEnabled(s_.estado.botonesHabilitados && e.habilitado);
        } else if (qobject_cast<QTableWidget*>(w)) {
            w->setEnabled(s_.estado.botonesHabilitados);
        }
        if (w != codigoBarras_) {
            // A field inside a picker box hides with its box.
            QWidget* caja = w->parentWidget() && w->parentWidget()->layout() &&
                                    qobject_cast<QHBoxLayout*>(w->parentWidget()->layout())
                                ? w->parentWidget()
                                : w;
            // A hidden picker button goes alone and leaves the input in its box; the box itself
            // follows the input's state.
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
        // No entry means the group's text equals its box's caption, so no separate question was
        // built.
        if (it == etiquetas_.end())
            continue;
        bool alguna = false;
        for (const TDescripcionCampo* c : CamposJustificacion())
            if (c->grupo == g.nombre && s_.estado.Campo(c->nombre).visible)
                alguna = true;
        it->second->setVisible(alguna);
    }
    for (const auto& [pagina, etiqueta] : imagenes_) {
        auto it = s_.estado.imagenes.find(pagina);
        std::string ruta = it == s_.estado.imagenes.end() ? std::string() : it->second;
        // The state's paths may use backslashes: "img\p1.png" becomes "img/p1.png" before it is
        // joined to the root.
        std::replace(ruta.begin(), ruta.end(), '\\', '/');
        const QPixmap dibujo(ruta.empty() ? QString()
                                          : QString::fromStdString((s_.Raiz() / ruta).string()));
        etiqueta->PonerDibujo(dibujo);
        // No path, or a file that does not load, gives a null picture, and then the label is
        // hidden instead of leaving a gap.
        etiqueta->setVisible(!dibujo.isNull());
    }
    const auto& paginas = PaginasJustificacion();
    // Hiding a tab keeps its index, so the positions go on matching the list.
    for (int i = 0; i < static_cast<int>(paginas.size()); ++i)
        pestanas_->setTabVisible(i,
                                 s_.j->PaginaVisible(paginas[static_cast<std::size_t>(i)].nombre));
    MostrarCodigoBarras(codigoBarras_, s_.estado);
}

// Stores the text as typed, even if half written; checking and normalising are left to
// AlSalirCampo.
void TPaginasVentana::AlCambiarCampo(const std::string& nombre, const std::string& valor) {
    if (!s_.j || s_.volcando)
        return;
    s_.j->PonerCampo(nombre, valor);
    s_.j->MarcarModificada();
    deshacer_.RegistrarPagina({}, nombre, false);
}

// Checks a field when the user leaves it. An accepted value is read back from the model into the
// input; a rejected one raises s_.rechazo, which SalirDelCampo reports to the command that is
// waiting, and the user is taken to the field named in the answer.
void TPaginasVentana::AlSalirCampo(TPBEditEx* campo) {
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        if (!s_.j || s_.volcando)
            return;
        const std::string nombre = campo->objectName().toStdString();
        s_.j->PonerCampo(nombre, campo->text().toStdString());
        const auto rechazo = SalirCampoPortada(*s_.j, nombre);
        if (!rechazo) {
            // A valid identity number is shown in its normalised form.
            campo->PonerTexto(QTexto(s_.j->Campo(nombre)));
            return;
        }
        s_.rechazo = true;
        Avisos::Actual().Informar(ventana_,
                                  ObtenerMensaje(rechazo->codigo, IdiomaMensajes(), s_.Raiz()));
        s_.volcar();
        QPointer<QWidget> destino = Control(QTexto(rechazo->campo));
        // The focus is still moving while the exit signal is handled, so going back to the field
        // waits for the next turn of the event loop. The QPointer covers a widget destroyed in
        // between.
        QTimer::singleShot(0, this, [this, destino] {
            if (destino)
                MostrarControl(destino);
        });
    });
    // The returns above leave only the inner function, so the step is registered for accepted and
    // rejected values alike.
    deshacer_.RegistrarPagina({}, campo->objectName().toStdString());
}

// Applies the click to the state and the model, and for a declaration box also asks or advises as
// ClicDeclaracion decides, before the window is filled again.
void TPaginasVentana::AlMarcar(const std::string& nombre, bool marcada) {
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        if (!s_.j || s_.volcando)
            return;
        MarcarCasilla(s_.estado, *s_.j, nombre, marcada);
        if (EsCasillaDeclaracion(nombre)) {
            auto* b = qobject_cast<QWidget*>(Control(QTexto(nombre)));
            const TEfectoDeclaracion efecto =
                ClicDeclaracion(*s_.j, nombre, s_.cargando, b && b->hasFocus());
            if (efecto.preguntar)
                ResponderDeclaracion(*s_.j, nombre,
                                     Avisos::Actual().Preguntar(ventana_, PreguntaDeclaracionAyudas,
                                                                IconoAviso::Pregunta));
            // The window is filled before the advice appears, so the user reads it beside boxes
            // that already show the new state.
            if (efecto.ayuda > 0) {
                s_.j->MarcarModificada();
                s_.volcar();
                if (b)
                    ayuda_.Consejo(efecto.ayuda, b);
            }
        }
        s_.j->MarcarModificada();
        s_.volcar();
    });
    deshacer_.RegistrarPagina({});
}

// Brings a control into view wherever it is nested. Pages are switched first and scrolling comes
// after, since a position inside a page not yet shown means little. A control outside the window
// is ignored.
void TPaginasVentana::MostrarControl(QWidget* w, bool enfocar) {
    if (!w || !ventana_->isAncestorOf(w))
        return;
    ventana_->show();
    // Going down from the window: each page control shows the page holding the control.
    std::vector<QWidget*> camino;
    for (QWidget* p = w; p && p != ventana_; p = p->parentWidget())
        camino.push_back(p);
    // camino runs from the control outwards, so it is walked backwards to switch the outer pages
    // before the inner ones.
    for (auto it = camino.rbegin(); it != camino.rend(); ++it) {
        QWidget* p = *it;
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its
        // parent and its grandparent.
        if (auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tab = qobject_cast<QTabWidget*>(pila->parentWidget()))
                tab->setCurrentWidget(p);
    }
    for (QWidget* p = w->parentWidget(); p && p != ventana_; p = p->parentWidget())
        if (auto* sc = qobject_cast<QScrollArea*>(p))
            sc->ensureWidgetVisible(w);
    if (enfocar && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

// Makes the input in use run its exit check before a command goes on, and returns false if the
// value was rejected. The flag is cleared first and AlSalirCampo raises it during the focus
// change, so it is already set when read here. With the focus outside the window nothing is
// checked and the answer is true.
bool TPaginasVentana::SalirDelCampo() {
    s_.rechazo = false;
    QWidget* foco = QApplication::focusWidget();
    if (foco && ventana_->isAncestorOf(foco)) {
        // Remembered for FocoDelUsuario, since the focus is about to leave the input.
        salidaDe_ = foco;
        pestanas_->setFocus(Qt::OtherFocusReason);
        // Without an active window the focus does not move: the field's check (the page's or
        // the expense frame's) runs here.
        if (auto* e = qobject_cast<TPBEditEx*>(foco); e && QApplication::focusWidget() == foco)
            emit e->Salida(e);
    }
    return !s_.rechazo;
}

// Shows where an undo step acted: its first field if it has any, else the participant's aids
// table, else the project's. The focus stays where it is.
void TPaginasVentana::MostrarCambio(const TCambioPagina& cambio) {
    QWidget* donde = nullptr;
    if (!cambio.campos.empty())
        donde = Control(QTexto(cambio.campos.front().nombre));
    else if (cambio.ajutsParticipante)
        donde = ayudas_.Tabla(false);
    else if (cambio.ajutsProyecto)
        donde = ayudas_.Tabla(true);
    if (donde && donde->isVisibleTo(ventana_))
        MostrarControl(donde, false);
}

// The widget the user was in, even after SalirDelCampo has moved the focus. The tab control hands
// its focus to its tab bar, so both are taken as the parking place. The remembered input serves
// one call only, because it is cleared here.
QWidget* TPaginasVentana::FocoDelUsuario() {
    QWidget* f = QApplication::focusWidget();
    if (f && (f == pestanas_ || f->parentWidget() == pestanas_) && salidaDe_)
        f = salidaDe_; // a command left the input to run its checks
    salidaDe_ = nullptr;
    return f;
}

} // namespace vintara
