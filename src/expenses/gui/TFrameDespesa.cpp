/*
 * Shows one expense line and writes back what the user enters. The constructor builds the fields,
 * registering each by name in campos_, and the three lists; Refrescar then copies linea_ and
 * estado_ onto the widgets, with mostrando_ set so that its own writes are not taken for typing.
 * Keys go to the line at once and SalirCampo checks them when a field is left, while list commands
 * run a dialog or a core function on the line. Changes are announced with Cambiado and, as steps
 * with old and new values, Editado. After Soltar, suelto_ stops these paths.
 */
#include "expenses/gui/TFrameDespesa.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

#include "expenses/AplicarImportacion.h"
#include "expenses/CalculosEntrada.h"
#include "expenses/LeerCsv.h"
#include "expenses/TextosImportacion.h"
#include "expenses/gui/ExportarHojasVentana.h"
#include "expenses/gui/SoltarImportacion.h"
#include "expenses/gui/TFEntradaPais.h"
#include "expenses/gui/TFFactura.h"
#include "expenses/gui/TFImportacion.h"
#include "expenses/gui/TFNomina.h"
#include "form/OtrasAyudas.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "model/Mensajes.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/CampoFiltro.h"
#include "shell/gui/FilasFluidas.h"

namespace vintara {
namespace {

// nombre is at once the widget's object name, its key in campos_ and the name ValorCabecera looks
// up, so the three have to agree.
struct TEtiquetaCampo {
    const char* nombre;
    const char* etiqueta;
};

constexpr TEtiquetaCampo kCabecera[] = {{"xmlCodiPart", "Codi participant:"},
                                        {"xmlNom", "Nom de l'empresa:"},
                                        {"xmlNomfase", "Fase:"},
                                        {"xmlCategoria", "Categoria:"},
                                        {"xmlConcepte", "Concepte:"},
                                        {"xmlIniciinv", "Inici inversió:"},
                                        {"xmlFiinv", "Fi inversió:"},
                                        {"xmlCostsunven", "Cost subvencionable:"},
                                        {"xmlCostgestionat", "Cost gestionat:"}};

// Ties a field name to the member of the line that holds its text, for header fields, inputs and
// totals alike. The pointer goes into l itself, so writing through it changes the line. A name
// without a member, such as codZEFOR_S_2, gives null.
std::string* ValorCabecera(TLineaGasto& l, std::string_view n) {
    if (n == "xmlCodiPart")
        return &l.xmlCodiPart;
    if (n == "xmlNom")
        return &l.xmlNom;
    if (n == "xmlNomfase")
        return &l.xmlNomfase;
    if (n == "xmlCategoria")
        return &l.xmlCategoria;
    if (n == "xmlConcepte")
        return &l.xmlConcepte;
    if (n == "xmlIniciinv")
        return &l.xmlIniciinv;
    if (n == "xmlFiinv")
        return &l.xmlFiinv;
    if (n == "xmlCostsunven")
        return &l.xmlCostsunven;
    if (n == "xmlCostgestionat")
        return &l.xmlCostgestionat;
    if (n == "xmlIncocupacio")
        return &l.xmlIncocupacio;
    if (n == "xmlIncocupjustif")
        return &l.xmlIncocupjustif;
    if (n == "xmlUnitatsaprov")
        return &l.xmlUnitatsaprov;
    if (n == "xml2Incocupacio")
        return &l.xml2Incocupacio;
    if (n == "xml2Unitatspresent")
        return &l.xml2Unitatspresent;
    if (n == "xmlCostPresentat")
        return &l.xmlCostPresentat;
    if (n == "documentacio")
        return &l.documentacio;
    if (n == "totalunitatsaprov")
        return &l.totalunitatsaprov;
    if (n == "totalunitatspresent")
        return &l.totalunitatspresent;
    if (n == "t_importbase")
        return &l.t_importbase;
    if (n == "t_importimp")
        return &l.t_importimp;
    if (n == "t_importiva")
        return &l.t_importiva;
    if (n == "t_importdezere")
        return &l.t_importdezere;
    if (n == "t_importpres")
        return &l.t_importpres;
    if (n == "t_salari")
        return &l.t_salari;
    if (n == "t_contingencies")
        return &l.t_contingencies;
    if (n == "t_bonificacions")
        return &l.t_bonificacions;
    if (n == "t_quotap")
        return &l.t_quotap;
    if (n == "t_horestreball")
        return &l.t_horestreball;
    if (n == "t_horesimput")
        return &l.t_horesimput;
    if (n == "t_costhora")
        return &l.t_costhora;
    if (n == "t_costpresentat")
        return &l.t_costpresentat;
    return nullptr;
}

// How an undo step names an input.
QString EtiquetaEntrada(std::string_view n) {
    if (n == "xml2Incocupacio")
        return QStringLiteral("Increment d'ocupació presentat");
    if (n == "xml2Unitatspresent")
        return QStringLiteral("Unitats presentades");
    if (n == "xmlCostPresentat")
        return QStringLiteral("Cost presentat");
    return QStringLiteral("Documentació que presenta");
}

QString NombreLista(ListaGasto lista) {
    switch (lista) {
    case ListaGasto::Facturas:
        return QStringLiteral("factura");
    case ListaGasto::Nominas:
        return QStringLiteral("nòmina");
    default:
        return QStringLiteral("país");
    }
}

// Widths of the frame's fields, in characters.
constexpr int kCaracteresEntrada = 40; // the longest typed value shown whole
constexpr int kCaracteresCodigo = 20;
constexpr int kAltoPie = 28;         // the footer picture's height
constexpr int kCaracteresTotal = 14; // "999.999.999,99"
constexpr int kCaracteresCabecera = 10;
// What a line edit keeps free on each side of its text.
constexpr int kMargenTexto = 2;

// These four are the fields the user types in. The answer decides which fields are connected,
// enabled and written back, so a new input has to be added here as well as in ValorCabecera and
// EtiquetaEntrada.
bool EsEntrada(std::string_view n) {
    return n == "xml2Incocupacio" || n == "xml2Unitatspresent" || n == "xmlCostPresentat" ||
           n == "documentacio";
}

} // namespace

TFrameDespesa::TFrameDespesa(TLineaGasto& linea, const TEstadoVentana& estado,
                             std::filesystem::path raiz, QWidget* padre)
    : QWidget(padre), linea_(linea), estado_(estado), raiz_(std::move(raiz)) {
    setObjectName(QString::fromStdString(linea_.NombreFrame()));
    auto* l = new QVBoxLayout(this);

    // Header: what was approved for the line.
    // The header's fields are as wide as what they show and wrap into as many rows as the
    // window needs, which leaves the height to the lists.
    auto* cab = new QGroupBox(QStringLiteral("Dades aprovades"), this);
    cab->setObjectName(QStringLiteral("Panel_cabecera"));
    auto* g = new TFilasFluidas(cab);
    for (const auto& c : kCabecera)
        g->addWidget(Par(cab, c.etiqueta, CrearCampo(c.nombre, cab)));
    l->addWidget(cab);

    // Inputs: what the company presents.
    auto* dades = new QGroupBox(QStringLiteral("Dades presentades"), this);
    dades_ = dades;
    dades->setObjectName(QStringLiteral("Panel_dades"));
    auto* dl = new QVBoxLayout(dades);
    dl->setContentsMargins(0, 0, 0, 0);
    // Fila creates the fields through CrearCampo, which enters them in campos_; the lookups by
    // name below work only after these calls.
    panelIncremento_ = Fila(dades, "Panel_incocupacio",
                            {{"xmlIncocupacio", "Increment d'ocupació aprovat:"},
                             {"xmlIncocupjustif", "Increment d'ocupació justificat:"},
                             {"xml2Incocupacio", "Increment d'ocupació presentat:"}});
    panelUnidades_ = Fila(dades, "Panel_unitats",
                          {{"xmlUnitatsaprov", "Unitats aprovades:"},
                           {"xml2Unitatspresent", "Unitats presentades:"}});
    panelCoste_ = Fila(
        dades, "panel_cost",
        {{"xmlCostPresentat", "Cost presentat:"}, {"documentacio", "Documentació que presenta:"}});
    filaCoste_ = campos_["xmlCostPresentat"];
    dl->addWidget(panelIncremento_);
    dl->addWidget(panelUnidades_);
    dl->addWidget(panelCoste_);
    l->addWidget(dades);
    // The lengths 13 and 15 are repeated in SalirCampo, which passes them to SalirImporteAyuda; a
    // change here has to be made there too.
    campos_["xml2Incocupacio"]->LimitarImporte(13);
    campos_["xml2Unitatspresent"]->setMaxLength(11);
    campos_["xml2Unitatspresent"]->soloDigitos = true;
    campos_["xmlCostPresentat"]->LimitarImporte(15);
    campos_["xmlCostPresentat"]->teclasImporte = true;
    campos_["xml2Incocupacio"]->teclasImporte = true;
    campos_["documentacio"]->setMaxLength(70);

    // Lists, each with its commands and totals.
    auto lista = [&](QGroupBox*& caja, const char* nombrePanel, const char* titulo,
                     const char* nombreTabla, TTablaGasto*& tabla, ListaGasto tipo,
                     std::initializer_list<std::pair<const char*, const char*>> totales) {
        caja = new QGroupBox(QTexto(titulo), this);
        caja->setObjectName(QString::fromLatin1(nombrePanel));
        auto* v = new QVBoxLayout(caja);
        tabla = CrearTabla(nombreTabla, caja);
        if (tipo == ListaGasto::Paises)
            tabla->PonerFilasMinimas(3);
        // Commands, filter and export share one row: the height goes to the list.
        auto* botones = new QHBoxLayout;
        // Countries can only be edited: without these buttons, and without the paste and drop
        // handling further down, their list gets no row added or removed from here.
        if (tipo != ListaGasto::Paises) {
            auto* afegir = new QPushButton(QStringLiteral("Afegir"), caja);
            afegir->setObjectName(QString::fromLatin1(nombreTabla) + "_afegir");
            auto* eliminar = new QPushButton(QStringLiteral("Eliminar"), caja);
            eliminar->setObjectName(QString::fromLatin1(nombreTabla) + "_eliminar");
            botones->addWidget(afegir);
            botones->addWidget(eliminar);
            connect(afegir, &QPushButton::clicked, this, [this, tipo] { Afegir(tipo); });
            connect(eliminar, &QPushButton::clicked, this, [this, tipo] { Eliminar(tipo); });
            // Both lists may show at once, inside the main window whose menus take Alt+I:
            // each list's commands have letters of their own.
            auto* importar =
                new QPushButton(tipo == ListaGasto::Nominas ? QStringLiteral("Impor&ta…")
                                                            : QStringLiteral("Im&porta…"),
                                caja);
            importar->setObjectName(QString::fromLatin1(nombreTabla) + "_importar");
            importar->setToolTip(QStringLiteral("Importa files d'un fitxer CSV, XLSX o ODS"));
            botones->addWidget(importar);
            connect(importar, &QPushButton::clicked, this, [this, tipo] { Importar(tipo); });
        }
        auto* editar = new QPushButton(QStringLiteral("Editar"), caja);
        editar->setObjectName(QString::fromLatin1(nombreTabla) + "_editar");
        botones->addWidget(editar);
        if (tipo != ListaGasto::Paises)
            botones->addWidget(tabla->CrearFiltro(tipo == ListaGasto::Nominas
                                                      ? QStringLiteral("nòmines")
                                                      : QStringLiteral("factures"),
                                                  caja),
                               1);
        else
            botones->addStretch(1);
        connect(editar, &QPushButton::clicked, this, [this, tipo] { Editar(tipo); });
        if (tipo != ListaGasto::Paises) {
            auto* exportar =
                new QPushButton(tipo == ListaGasto::Nominas ? QStringLiteral("Exp&orta…")
                                                            : QStringLiteral("E&xporta…"),
                                caja);
            // The word exportar in the name has an effect: Refrescar leaves buttons named so
            // enabled when the other commands are off.
            exportar->setObjectName(QString::fromLatin1(nombreTabla) + "_exportar");
            exportar->setToolTip(QStringLiteral("Exporta les factures i nòmines de la línia"));
            botones->addWidget(exportar);
            connect(exportar, &QPushButton::clicked, this, &TFrameDespesa::Exportar);
        }
        v->addLayout(botones);
        if (tipo != ListaGasto::Paises) {
            connect(tabla, &TTablaGasto::Enganxar, this, [this, tipo] { Enganxar(tipo); });
            // The first callback returns why an import is refused, or an empty string when it may
            // go ahead, and reads the state at the time it is called. The second starts Importar
            // with the file's path and no pasted table.
            new TSoltarImportacion(
                *tabla,
                [this] {
                    return suelto_ || estado_.bloqueado || !estado_.botonesHabilitados
                               ? QTexto(textos_importacion::Bloquejada)
                               : QString();
                },
                [this, tipo](const std::filesystem::path& f) { Importar(tipo, {}, f); });
        }
        connect(tabla, &QAbstractItemView::doubleClicked, this, [this, tipo] { Editar(tipo); });
        v->addWidget(tabla, 1);
        auto* t = new TFilasFluidas;
        t->addWidget(new QLabel(QStringLiteral("Totals:"), caja));
        for (const auto& [nombre, etiqueta] : totales) {
            TPBEditEx* e = CrearCampo(nombre, caja);
            e->setAlignment(Qt::AlignRight);
            t->addWidget(Par(caja, etiqueta, e));
        }
        v->addLayout(t);
        // The invoices and payrolls take the room left over: long lists show more rows.
        l->addWidget(caja, tipo == ListaGasto::Paises ? 0 : 10);
    };
    lista(paises_, "panel_paisos", "Detall de països", "paisos", tPaises_, ListaGasto::Paises,
          {{"totalunitatsaprov", "Unitats aprovades"},
           {"totalunitatspresent", "Unitats presentades"}});
    lista(facturas_, "Panel_factures", "Detall de factures", "factures", tFacturas_,
          ListaGasto::Facturas,
          {{"t_importbase", "Base"},
           {"t_importimp", "Imputat"},
           {"t_importiva", "IVA"},
           {"t_importdezere", "IVA imputat"},
           {"t_importpres", "Presentat"}});
    lista(nominas_, "Panel_nomines", "Detall de nòmines", "nomines", tNominas_, ListaGasto::Nominas,
          {{"t_salari", "Salari"},
           {"t_contingencies", "Cont."},
           {"t_bonificacions", "Bonif."},
           {"t_quotap", "% Quota"},
           {"t_horestreball", "Hores treb."},
           {"t_horesimput", "Hores imp."},
           {"t_costhora", "Cost/hora"},
           {"t_costpresentat", "Cost presentat"}});

    auto* peu = new TFilasFluidas;
    logoFeder_ = new QLabel(QStringLiteral("FEDER"), this);
    logoFeder_->setObjectName(QStringLiteral("logo_federdes"));
    // The mark as tall as the footer picture, so the footer takes one row where it fits.
    if (const QPixmap marca(QString::fromStdString((raiz_ / "PNG" / "feder.png").string()));
        !marca.isNull())
        logoFeder_->setPixmap(marca.scaledToHeight(kAltoPie, Qt::SmoothTransformation));
    pie_ = new QLabel(this);
    pie_->setObjectName(QStringLiteral("imagen_pie"));
    TPBEditEx* codigo = CrearCampo("codZEFOR_S_2", this);
    peu->addWidget(Par(this, "Codi TOLVI:", codigo));
    auto* participante = new QPushButton(QStringLiteral("Exporta tot el participant…"), this);
    participante->setObjectName(QStringLiteral("exportar_participant"));
    connect(participante, &QPushButton::clicked, this, &TFrameDespesa::ExportarParticipante);
    peu->addWidget(participante);
    peu->addWidget(logoFeder_);
    peu->addWidget(pie_);
    l->addLayout(peu);
    // Takes the free height when no list that stretches is visible, so the panels stay at the top.
    l->addStretch(1);

    for (auto& [nombre, campo] : campos_) {
        if (!EsEntrada(nombre))
            continue;
        connect(campo, &TPBEditEx::Cambiado, this, [this, n = nombre](TPBEditEx* f) {
            // Text set by Refrescar is already in the line, and after Soltar the line must not be
            // touched.
            if (mostrando_ || suelto_)
                return;
            std::string* v = ValorCabecera(linea_, n);
            if (!v)
                return;
            // The old text is copied before it is overwritten, because Editado carries both. The
            // closing false marks the step as still being typed; SalirCampo sends the one with
            // true.
            const std::string antes = *v;
            *v = f->text().toStdString();
            emit Cambiado();
            emit Editado(
                {QStringLiteral("Modificació de ") + EtiquetaEntrada(n), {}, n, antes, *v, false});
        });
        connect(campo, &TPBEditEx::Salida, this, &TFrameDespesa::SalirCampo);
    }
    Refrescar();
    // With desbloqueadoPorEditar set, each input's state is computed here from estado_ as it is
    // and kept in fijados_. Refrescar works with that flag cleared and could get another answer,
    // so it takes the kept state while the window is not bloqueado.
    if (estado_.desbloqueadoPorEditar && !estado_.bloqueado)
        for (const auto& [nombre, campo] : campos_)
            if (EsEntrada(nombre))
                fijados_[nombre] = EstadoCampoLinea(linea_, nombre, estado_);
}

TFrameDespesa::~TFrameDespesa() {
    // The fields are deleted by the QWidget destructor, after the members of this class are gone;
    // cutting their signals now keeps a late focus loss from reaching them.
    Soltar();
}

void TFrameDespesa::Soltar() {
    // Stays set for good: Refrescar, the field handlers and the commands that change a list test
    // it and return. A second call, such as the destructor's after an explicit one, changes
    // nothing.
    suelto_ = true;
    // Deleting a focused field makes it lose the focus: its check must not reach the line.
    for (auto& [n, e] : campos_)
        e->disconnect(this);
}

TPBEditEx* TFrameDespesa::CrearCampo(const char* nombre, QWidget* padre) {
    auto* e = new TPBEditEx(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    // Names must be unique: a second field with the same name would replace the first one here,
    // and that one would no longer be refreshed.
    campos_[nombre] = e;
    if (!EsEntrada(nombre)) {
        e->setEnabled(false);
        PonerFondo(e, ColorBlanco);
    }
    return e;
}

QWidget* TFrameDespesa::Fila(QWidget* padre, const char* nombrePanel,
                             std::initializer_list<std::pair<const char*, const char*>> campos) {
    auto* w = new QWidget(padre);
    w->setObjectName(QString::fromLatin1(nombrePanel));
    auto* h = new TFilasFluidas(w);
    for (const auto& [nombre, etiqueta] : campos)
        h->addWidget(Par(w, etiqueta, CrearCampo(nombre, w)));
    return w;
}

QWidget* TFrameDespesa::Par(QWidget* padre, const char* etiqueta, QWidget* campo) {
    auto* w = new QWidget(padre);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QTexto(etiqueta), w));
    // The field was created as a child of the panel; it moves into the pair so that label and
    // field wrap, show and hide as one.
    campo->setParent(w);
    h->addWidget(campo, 1);
    return w;
}

void TFrameDespesa::AjustarAnchos() {
    for (auto& [nombre, campo] : campos_) {
        // A typed input is as wide as the longest value it takes; a shown one as its text
        // (a long company name may still wrap its row), totals as a large amount.
        int caracteres = std::min(campo->maxLength() + 1, kCaracteresEntrada);
        // The limit gives xml2Unitatspresent 11 + 1 = 12 characters and documentacio 40, as 71 is
        // cut. The fields that are not inputs go by name: those beginning with t, such as
        // t_importbase and totalunitatsaprov, are totals with 14, and the remaining ones get 10.
        if (nombre == "codZEFOR_S_2")
            caracteres = kCaracteresCodigo;
        else if (!EsEntrada(nombre))
            caracteres = nombre.rfind('t', 0) == 0 ? kCaracteresTotal : kCaracteresCabecera;
        const QFontMetrics fm = campo->fontMetrics();
        // The wider of the two wins: the present text or that many zeros. A long company name in
        // the header therefore widens its field beyond the usual 10 characters.
        const int texto = std::max(fm.horizontalAdvance(campo->text()),
                                   fm.horizontalAdvance(QString(caracteres, u'0')));
        QStyleOptionFrame o;
        o.initFrom(campo);
        o.lineWidth = campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, campo);
        const QMargins m = campo->textMargins();
        const QSize contenido(texto + 2 * kMargenTexto + m.left() + m.right(), fm.height());
        campo->setMinimumWidth(
            campo->style()->sizeFromContents(QStyle::CT_LineEdit, &o, contenido, campo).width());
    }
}

TTablaGasto* TFrameDespesa::CrearTabla(const char* nombre, QWidget* padre) {
    auto* t = new TTablaGasto(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    return t;
}

TTablaGasto* TFrameDespesa::Tabla(ListaGasto lista) const {
    switch (lista) {
    case ListaGasto::Facturas:
        return tFacturas_;
    case ListaGasto::Nominas:
        return tNominas_;
    case ListaGasto::Paises:
        return tPaises_;
    }
    return nullptr;
}

// Uses find and not the index operator, which would add a null entry for an unknown name and make
// the loops over campos_ dereference it.
TPBEditEx* TFrameDespesa::Campo(const std::string& nombre) const {
    auto it = campos_.find(nombre);
    return it == campos_.end() ? nullptr : it->second;
}

void TFrameDespesa::Refrescar() {
    if (suelto_)
        return;
    // Set until the end of the method; the handlers of the inputs ignore what happens meanwhile. A
    // return added in between would leave it set and typing would no longer reach the line.
    mostrando_ = true;
    // A copy with desbloqueadoPorEditar cleared, so that states computed here do not count on it;
    // the ones that do are in fijados_.
    TEstadoVentana segun = estado_;
    segun.desbloqueadoPorEditar = false;
    for (auto& [nombre, campo] : campos_) {
        if (nombre == "codZEFOR_S_2") {
            campo->PonerTexto(QTexto(estado_.codigoFrames));
            continue;
        }
        if (std::string* v = ValorCabecera(linea_, nombre))
            campo->PonerTexto(QTexto(*v));
        if (EsEntrada(nombre)) {
            TEstadoCampo e = EstadoCampoLinea(linea_, nombre, segun);
            if (auto it = fijados_.find(nombre); it != fijados_.end() && !estado_.bloqueado)
                e = it->second;
            campo->setEnabled(e.habilitado);
            PonerFondo(campo, e.color);
        }
    }
    // The covering panels hide what does not apply to the line.
    campos_["xmlIncocupacio"]->parentWidget()->setVisible(linea_.incrementoHabilitado);
    panelUnidades_->setVisible(linea_.unidadesHabilitadas);
    // panelCostVisible and panelCost2Visible tell whether a cover is shown, so true hides what
    // lies below it.
    panelCoste_->setVisible(!linea_.panelCostVisible);
    filaCoste_->setVisible(!linea_.panelCost2Visible);
    // A line that takes no presented value directly shows no empty box for them.
    dades_->setVisible(linea_.incrementoHabilitado || linea_.unidadesHabilitadas ||
                       !linea_.panelCostVisible);
    paises_->setVisible(linea_.paisesVisible);
    facturas_->setVisible(linea_.facturasVisible);
    nominas_->setVisible(linea_.nominasVisible);
    tPaises_->Mostrar(linea_.paises);
    tFacturas_->Mostrar(linea_.facturas);
    tNominas_->Mostrar(linea_.nominas);
    for (QPushButton* b : findChildren<QPushButton*>())
        // Exporting reads only: a presented document can be exported.
        b->setEnabled(estado_.botonesHabilitados ||
                      b->objectName().contains(QLatin1String("exportar")));
    for (TTablaGasto* t : {tPaises_, tFacturas_, tNominas_})
        t->setEnabled(estado_.botonesHabilitados);
    logoFeder_->setVisible(linea_.logoFeder);
    const QPixmap imagen(QString::fromStdString((raiz_ / linea_.imagenPie).string()));
    // An absent or unreadable picture loads as null; the label is then hidden, which also keeps a
    // picture of an earlier refresh from showing.
    pie_->setVisible(!imagen.isNull());
    if (!imagen.isNull())
        pie_->setPixmap(imagen);
    // Comes after the texts are set because it measures them.
    AjustarAnchos();
    mostrando_ = false;
}

// Checks an input when the user leaves it. The checked text goes to the line and back into the
// field, and listeners get Cambiado, IncrementoCambiado and Editado as they apply. Returns false
// only when a message was shown, in which case the value is emptied and the focus comes back.
bool TFrameDespesa::SalirCampo(TPBEditEx* campo) {
    bool aceptado = true;
    ComandoSeguro(this, raiz_, [&] {
        if (mostrando_ || suelto_ || !campo->isEnabled())
            return;
        const std::string nombre = campo->objectName().toStdString();
        std::string texto = campo->text().toStdString();
        std::vector<std::string> mensajes;
        // Amounts are checked and may come back rewritten. An empty unit count passes unchecked,
        // and documentacio enters neither branch, so it is kept as typed.
        if (nombre == "xml2Incocupacio" || nombre == "xmlCostPresentat") {
            TSalidaCampo s = SalirImporteAyuda(texto, nombre == "xml2Incocupacio" ? 13 : 15, raiz_);
            mensajes = std::move(s.mensajes);
            texto = s.texto;
        } else if (nombre == "xml2Unitatspresent" && !texto.empty()) {
            if (auto m = ValidarUnidadesPais(texto)) {
                // The validator returns either the number of a message or its text. A result of
                // digits only is looked up through ObtenerMensaje; an empty one or one with
                // another character is shown as it is.
                const bool codigo =
                    !m->empty() && m->find_first_not_of("0123456789") == std::string::npos;
                mensajes.push_back(codigo ? ObtenerMensaje(*m, "cat", raiz_) : *m);
                texto.clear();
            }
        }
        for (const auto& m : mensajes)
            Avisos::Actual().Informar(this, m);
        if (!mensajes.empty())
            texto.clear();
        // By now the line usually holds the typed text, as each key was stored on its way. If 5
        // was typed and the check turns it into another spelling, antes is still 5 and cambia is
        // true; if nothing was altered, Cambiado is not sent again.
        const std::string antes = *ValorCabecera(linea_, nombre);
        const bool cambia = antes != texto || campo->text().toStdString() != texto;
        *ValorCabecera(linea_, nombre) = texto;
        campo->PonerTexto(QTexto(texto));
        if (!mensajes.empty()) {
            aceptado = false;
            emit CampoRechazado();
            QPointer<TPBEditEx> p = campo;
            // The focus change that led here is still under way, so taking the focus back waits
            // for the event loop. The field may be deleted meanwhile, which QPointer shows as
            // null, and with this as context the timer does not fire after the frame is destroyed.
            QTimer::singleShot(0, this, [p] {
                if (p)
                    p->setFocus(Qt::OtherFocusReason);
            });
        }
        if (cambia)
            emit Cambiado();
        // Only an accepted increment that is not empty is passed on; a rejected one has been
        // emptied.
        if (nombre == "xml2Incocupacio" && mensajes.empty() && !texto.empty())
            emit IncrementoCambiado(QTexto(texto));
        // The value as checked and left completes the step of the keys typed.
        emit Editado({QStringLiteral("Modificació de ") + EtiquetaEntrada(nombre),
                      {},
                      nombre,
                      antes,
                      texto,
                      true});
    });
    return aceptado;
}

// Sets an input from outside, without the checks of SalirCampo and without an Editado, so the
// write is not recorded as a new step. Names that are not inputs are ignored. Unlike SalirCampo it
// announces the increment even when the value is empty.
void TFrameDespesa::PonerEntrada(const std::string& nombre, const std::string& valor) {
    std::string* v = EsEntrada(nombre) ? ValorCabecera(linea_, nombre) : nullptr;
    if (!v || suelto_)
        return;
    *v = valor;
    Refrescar();
    emit Cambiado();
    if (nombre == "xml2Incocupacio")
        emit IncrementoCambiado(QTexto(valor));
}

// Turns what a command did to a list into one Editado. The difference is taken before antes moves
// on to the present list, so a dialog that writes several times gives separate steps: with 3 rows
// at first and two added, the first step covers 3 to 4 and the second 4 to 5. A write that changes
// nothing gives no step.
void TFrameDespesa::RegistrarLista(ListaGasto lista, TTabla& antes, const QString& texto) {
    const TTabla& ahora = TablaLista(linea_, lista);
    TCambioLista c = DiferenciaLista(lista, antes, ahora);
    antes = ahora;
    if (!c.Vacio())
        emit Editado({texto, std::move(c), {}, {}, {}});
}

// Turns the table's position, counted from 0, into the list's row, counted from 1: position 2
// gives 3. Without a selection it gives 1. It does not give 0, which the payroll dialog takes as a
// request to add.
int TFrameDespesa::FilaSeleccionada(ListaGasto lista) const {
    const int r = Tabla(lista)->FilaActual();
    return r < 0 ? 1 : r + 1;
}

void TFrameDespesa::Afegir(ListaGasto lista) {
    ComandoSeguro(this, raiz_, [&] {
        if (suelto_ || !estado_.botonesHabilitados)
            return;
        // Each row the dialog writes is one step.
        TTabla antes = TablaLista(linea_, lista);
        // antes is captured by reference so that it moves on with each write. That holds because
        // the dialog is declared later in this same block and is gone before antes.
        auto escrito = [this, lista, &antes] {
            Refrescar();
            emit Cambiado();
            RegistrarLista(lista, antes, QStringLiteral("Afegir ") + NombreLista(lista));
        };
        if (lista == ListaGasto::Facturas) {
            TFFactura d(linea_, 0, raiz_, this);
            connect(&d, &TFFactura::Escrito, this, escrito);
            Avisos::Actual().Ejecutar(d);
        } else if (lista == ListaGasto::Nominas) {
            TFNomina d(linea_, 0, raiz_, this);
            connect(&d, &TFNomina::Escrito, this, escrito);
            Avisos::Actual().Ejecutar(d);
        }
    });
}

void TFrameDespesa::Editar(ListaGasto lista) {
    ComandoSeguro(this, raiz_, [&] {
        if (suelto_ || !estado_.botonesHabilitados)
            return;
        // The row is read before the dialog opens, because Refrescar fills the tables again with
        // each write.
        const int fila = FilaSeleccionada(lista);
        TTabla antes = TablaLista(linea_, lista);
        auto escrito = [this, lista, &antes] {
            Refrescar();
            emit Cambiado();
            RegistrarLista(lista, antes, QStringLiteral("Editar ") + NombreLista(lista));
        };
        if (lista == ListaGasto::Facturas) {
            if (linea_.facturas.Celda(1, 1).empty())
                return;
            TFFactura d(linea_, fila, raiz_, this);
            connect(&d, &TFFactura::Escrito, this, escrito);
            Avisos::Actual().Ejecutar(d);
        } else if (lista == ListaGasto::Nominas) {
            // Columns 0 and 1 are dni and nom in the order TFNomina uses; the list counts as empty
            // only when row 1 lacks both.
            if (linea_.nominas.Celda(1, 0).empty() && linea_.nominas.Celda(1, 1).empty())
                return;
            TFNomina d(linea_, fila, raiz_, this);
            connect(&d, &TFNomina::Escrito, this, escrito);
            Avisos::Actual().Ejecutar(d);
        } else {
            if (linea_.paises.Celda(1, 0).empty())
                return;
            TFEntradaPais d(linea_, fila, raiz_, this);
            connect(&d, &TFEntradaPais::Escrito, this, escrito);
            Avisos::Actual().Ejecutar(d);
        }
    });
}

void TFrameDespesa::Eliminar(ListaGasto lista) {
    ComandoSeguro(this, raiz_, [&] {
        if (suelto_ || !estado_.botonesHabilitados || lista == ListaGasto::Paises)
            return;
        // The copy has to be made before the row is removed, or RegistrarLista would find no
        // difference.
        TTabla antes = TablaLista(linea_, lista);
        EliminarDeLista(linea_, lista, FilaSeleccionada(lista));
        Refrescar();
        emit Cambiado();
        RegistrarLista(lista, antes, QStringLiteral("Eliminar ") + NombreLista(lista));
    });
}

} // namespace vintara

namespace vintara {

// Runs the import assistant for all ways in: the button gives only the list, Enganxar adds a table
// already read and a drop adds a file. The list is changed only after the assistant is accepted
// with a checked import.
void TFrameDespesa::Importar(std::optional<ListaGasto> lista, std::optional<TTablaImportada> pegada,
                             std::optional<std::filesystem::path> fichero) {
    ComandoSeguro(this, raiz_, [&] {
        if (suelto_)
            return;
        if (estado_.bloqueado || !estado_.botonesHabilitados) {
            Avisos::Actual().Informar(this, textos_importacion::Bloquejada);
            return;
        }
        TFImportacion asistente(linea_, raiz_, lista, std::move(pegada), this);
        if (fichero)
            asistente.ElegirFichero(QString::fromStdString(fichero->string()));
        if (Avisos::Actual().Ejecutar(asistente) != QDialog::Accepted || !asistente.Comprobada())
            return;
        // c refers to data inside asistente, which stays alive to the end of this block. Its lista
        // is the one that counts from here on, since the list asked for is optional and may be
        // missing.
        const TImportacionComprobada& c = *asistente.Comprobada();
        TTabla antes = TablaLista(linea_, c.lista);
        const auto r = AplicarImportacion(linea_, c, estado_.bloqueado, asistente.ConErrores());
        if (!r) {
            Avisos::Actual().Informar(this, r.error(), IconoAviso::Error);
            return;
        }
        Refrescar();
        emit Cambiado();
        const QString que = c.lista == ListaGasto::Facturas ? QStringLiteral("factures")
                                                            : QStringLiteral("nòmines");
        // The whole import is one step.
        RegistrarLista(c.lista, antes, QStringLiteral("Importar %1 %2").arg(r.valor()).arg(que));
        // Number agreement for the message: 1 gives S'ha importat 1 factura, 3 gives S'han
        // importat 3 factures.
        const bool una = r.valor() == 1;
        const char* unaCosa = c.lista == ListaGasto::Facturas ? "factura" : "nòmina";
        std::string texto =
            (una ? "S'ha importat 1 " + std::string(unaCosa)
                 : "S'han importat " + std::to_string(r.valor()) + " " + que.toStdString()) +
            ".";
        if (const int omeses = c.Rechazadas(); omeses == 1)
            texto += " S'ha omès 1 fila amb errors.";
        else if (omeses > 1)
            texto += " S'han omès " + std::to_string(omeses) + " files amb errors.";
        Avisos::Actual().Informar(this, texto);
    });
}

void TFrameDespesa::Enganxar(ListaGasto lista) {
    ComandoSeguro(this, raiz_, [&] {
        const QString texto = QApplication::clipboard()->text();
        // trimmed serves only this test. The text itself is passed on whole, since a leading tab
        // stands for an empty first cell and cutting it would shift the columns.
        if (texto.trimmed().isEmpty())
            return;
        // A spreadsheet copy: one row per line, a tab between cells.
        auto t = LeerCsv(texto.toStdString(), {CodificacionCsv::Utf8, '\t'});
        if (!t) {
            Avisos::Actual().Informar(this, t.error(), IconoAviso::Error);
            return;
        }
        // Importar tests the lock and the released state, so they are not tested here.
        Importar(lista, std::move(t.valor().tabla));
    });
}

void TFrameDespesa::Exportar() {
    ComandoSeguro(this, raiz_,
                  [&] { ExportarHojasConDialogo(this, HojasLinea(linea_), NombreExportacion()); });
}

// numero counts from 0, so code A1 with numero 2 gives Despeses A1 línia 3.
QString TFrameDespesa::NombreExportacion() const {
    // Lines are counted from 1 for the user, as the command line names them.
    return QString::fromStdString("Despeses " + linea_.xmlCodiPart + " línia " +
                                  std::to_string(linea_.numero + 1));
}

} // namespace vintara
