/*
 * Lists the stored documents in a sortable, filterable two-column tree and runs the toolbar
 * commands on the selected one. Refrescar rereads the store into entradas_, and Poblar turns that
 * vector into rows, so sorting and filtering work on memory without listing the folder again. The
 * commands find their target by the name shown in column 0, ask almacen_ to do the file work and
 * ask principal_ whether a window already has that document. Questions and messages go through
 * Avisos::Actual(). Nova and Obrir end by accepting the dialog when a document window is
 * available; the other commands leave the panel up with its list.
 */
#include "shell/gui/TUPanel.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "model/OrdenCeldas.h"
#include "shell/TextosPanel.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/CampoFiltro.h"
#include "shell/gui/IconosEstandar.h"
#include "shell/gui/MenuFinestra.h"
#include "shell/gui/PreguntasImportacionPanel.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TFRenombre.h"
#include "shell/gui/TNsolicitud.h"
#include "shell/gui/TVentanaDocumento.h"
#include "storage/Documento.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace fs = std::filesystem;
namespace tx = TextosPanel;

namespace {

// File times count from the file clock's own epoch, so they are moved to the system clock before
// Qt gets milliseconds since 1970. The cast drops the fraction: 2.7 ms becomes 2. QDateTime then
// presents the instant in the machine's time zone.
QDateTime HoraLocal(fs::file_time_type t) {
    const auto sys = std::chrono::file_clock::to_sys(t);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// Dates follow the Catalan conventions whatever the machine's settings.
QString TextoFecha(const QDateTime& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Answers the store's questions during an export with dialogs over padre_, which it does not own:
// the widget must outlive this object, as it does when Exportar builds one on the stack for a
// single call.
class PreguntasPanelExportacion : public PreguntasExportacion {
public:
    explicit PreguntasPanelExportacion(QWidget* padre) : padre_(padre) {}
    bool Sobreescribir(const fs::path& ruta) override {
        return Avisos::Actual().Preguntar(padre_,
                                          ruta.string() + " ja existeix. Desitja sobreescriure'l?");
    }
    std::optional<fs::path> GuardarComo(const fs::path& ruta) override {
        const QString r = Avisos::Actual().GuardarFichero(padre_, QStringLiteral("Exportar"),
                                                          QString::fromStdString(ruta.string()));
        // An empty path is how the file dialog reports a cancel; it becomes nullopt so that the
        // store never receives an empty destination.
        if (r.isEmpty())
            return std::nullopt;
        return fs::path(r.toStdString());
    }

private:
    QWidget* padre_;
};

} // namespace

// Without an explicit parent the main window becomes the owner. almacen_ is built from the folder
// principal reports at this moment. The widgets are created before the closing Refrescar, because
// Poblar reads filtro_ and writes to cuadro_ and totales_.
TUPanel::TUPanel(TFPrincipal& principal, QWidget* padre)
    : QDialog(padre ? padre : &principal), principal_(principal),
      almacen_(principal.RutaSolicitudes()) {
    setObjectName(QStringLiteral("TUPanel"));
    setWindowTitle(QStringLiteral("Sol·licituds"));

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(24, 24));
    // Adds one toolbar command and wires it to a member function. The caption is decoded as UTF-8
    // because it is visible text, while the object name is a plain ASCII identifier. The action is
    // returned so that callers can add a tooltip or reuse it in the context menu.
    auto comando = [&](const char* nombre, const char* texto, QStyle::StandardPixmap icono,
                       void (TUPanel::*slot)()) {
        QAction* a = barra->addAction(IconoEstandar(icono), QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* nova = comando("Nova", "Nova", QStyle::SP_FileIcon, &TUPanel::Nova);
    QAction* obrir = comando("Obrir", "Obrir", QStyle::SP_DialogOpenButton, &TUPanel::Obrir);
    QAction* eliminar = comando("Eliminar", "Suprimir", QStyle::SP_TrashIcon, &TUPanel::Eliminar);
    comando("Importar", "Importar", QStyle::SP_ArrowDown, &TUPanel::Importar);
    comando("Exportar", "Exportar", QStyle::SP_ArrowUp, &TUPanel::Exportar);
    comando("Renombrar", "Renombra", QStyle::SP_FileDialogDetailedView, &TUPanel::Renombrar)
        ->setToolTip(QStringLiteral("Renombra una sol·licitud"));
    comando("Duplicar", "Duplica", QStyle::SP_FileDialogNewFolder, &TUPanel::Duplicar)
        ->setToolTip(QStringLiteral("Duplica una sol·licitud"));
    QAction* salir =
        barra->addAction(IconoEstandar(QStyle::SP_DialogCloseButton), QStringLiteral("Surt"));
    salir->setObjectName(QStringLiteral("Salir"));
    // Leaves with the Rejected result, unlike Obrir and Nova, which finish with accept().
    connect(salir, &QAction::triggered, this, &QDialog::reject);

    cuadro_ = new QTreeWidget(this);
    cuadro_->setObjectName(QStringLiteral("cuadro"));
    cuadro_->setColumnCount(2);
    cuadro_->setHeaderLabels({QStringLiteral("Sol·licituds"), QStringLiteral("Data modificació")});
    cuadro_->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    cuadro_->setRootIsDecorated(false);
    cuadro_->setUniformRowHeights(true);
    cuadro_->setSelectionMode(QAbstractItemView::SingleSelection);
    cuadro_->setMinimumSize(440, 300);
    cuadro_->header()->setSectionsClickable(true);
    // The rows start in the order the store lists them, so no arrow is shown until Poblar applies
    // a column chosen by the user.
    cuadro_->header()->setSortIndicatorShown(false);
    cuadro_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The context menu shares the toolbar's own QAction objects, so both places trigger the same
    // slots and keep the same captions.
    cuadro_->addActions({nova, obrir, eliminar});
    connect(cuadro_->header(), &QHeaderView::sectionClicked, this, &TUPanel::Ordenar);
    connect(cuadro_, &QTreeWidget::itemDoubleClicked, this, [this] { Obrir(); });

    filtro_ =
        new TCampoFiltro(QStringLiteral("sol·licituds per nom, codi de projecte o estat"), this);
    // A change of the filter rebuilds the rows from entradas_; the store is not listed again.
    connect(filtro_, &TCampoFiltro::Cambiado, this, [this] { Poblar(); });

    auto* cajaTotales = new QGroupBox(QStringLiteral("Nº Sol·licituds"), this);
    totales_ = new QLabel(QStringLiteral("0"), cajaTotales);
    totales_->setObjectName(QStringLiteral("Ltotales"));
    auto* lt = new QHBoxLayout(cajaTotales);
    lt->addWidget(new QLabel(QStringLiteral("Totals:"), cajaTotales));
    lt->addWidget(totales_);
    lt->addStretch();

    auto* ayuda = new QLabel(
        QStringLiteral("Per tal d'omplir un imprès de sol·licitud, cal que efectueu els següents "
                       "passos:\n\n1. Crear un imprès de sol·licitud prement la icona \"Nova\" i "
                       "donant-li un nom que no ha de contenir ni punts ni comes o d'altres\n2. "
                       "Obrir l'imprès de sol·licitud fent doble clic sobre la sol·licitud creada "
                       "o seleccionar-la i prémer obrir"),
        this);
    ayuda->setObjectName(QStringLiteral("Ayuda"));
    ayuda->setWordWrap(true);
    ayuda->setFrameStyle(QFrame::StyledPanel);
    ayuda->setMargin(8);
    ayuda->setMaximumWidth(260);
    ayuda->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* lateral = new QVBoxLayout;
    lateral->addWidget(ayuda, 1);
    lateral->addWidget(cajaTotales);
    auto* columna = new QVBoxLayout;
    columna->addWidget(filtro_);
    columna->addWidget(cuadro_, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(columna, 1);
    cuerpo->addLayout(lateral);
    auto* l = new QVBoxLayout(this);
    // Placing the toolbar as the layout's menu bar keeps it across the top, outside the margins
    // that surround the body.
    l->setMenuBar(barra);
    l->addLayout(cuerpo);
    resize(760, 440);
    Refrescar();
    PrepararAccesibilidad(this);
}

// Without a selection the key goes on to QDialog, which also gives Escape its usual closing
// behaviour. Accepting the event before Obrir stops it from travelling further to the parent.
void TUPanel::keyPressEvent(QKeyEvent* e) {
    // Enter opens the selected document, as a double click does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier && !Seleccionado().empty()) {
        e->accept();
        Obrir();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TUPanel::showEvent(QShowEvent* e) {
    ascendente_ = true;
    QDialog::showEvent(e);
}

void TUPanel::Mensaje(std::string_view texto) {
    Avisos::Actual().Informar(this, texto);
}

void TUPanel::Refrescar() {
    entradas_ = almacen_.Listar(); // by name; Poblar keeps the user's order if any
    Poblar();
}

// A repeated click on a column flips the direction, and another column starts ascending. From the
// initial -1, clicking 1, 1, 0 gives dates ascending, dates descending, then names ascending.
void TUPanel::Ordenar(int columna) {
    if (columna == columnaOrden_)
        ascendente_ = !ascendente_;
    else
        ascendente_ = true;
    columnaOrden_ = columna;
    Poblar();
}

// Rebuilds every row, which destroys the tree's items, so the selected name is taken first and
// looked up again at the end. If the filter now hides that document, the lookup finds nothing and
// the panel is left without a selection.
void TUPanel::Poblar() {
    const std::string seleccionado = Seleccionado();
    if (columnaOrden_ >= 0) {
        auto menor = [this](const EntradaSolicitud& a, const EntradaSolicitud& b) {
            // Dates are compared as file times and not as the text shown: as text, "02/01/2025"
            // would sort before "31/12/2024" although it is later.
            if (columnaOrden_ == 1)
                return a.modificacion < b.modificacion;
            return a.nombre < b.nombre;
        };
        // Descending order swaps the arguments instead of negating the result: a negated "less"
        // would be true for equal elements, which std::stable_sort does not allow. Equal dates
        // keep the relative order they already had in entradas_.
        std::stable_sort(entradas_.begin(), entradas_.end(), [&](const auto& a, const auto& b) {
            return ascendente_ ? menor(a, b) : menor(b, a);
        });
        cuadro_->header()->setSortIndicatorShown(true);
        cuadro_->header()->setSortIndicator(columnaOrden_,
                                            ascendente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    cuadro_->setUpdatesEnabled(false);
    cuadro_->clear();
    QList<QTreeWidgetItem*> filas;
    filas.reserve(static_cast<qsizetype>(entradas_.size()));
    // The filter text is folded once here, because CoincideFiltro expects it already folded for
    // each entry it tests.
    const std::string filtro = PlegarFiltro(filtro_->Texto().toStdString());
    for (const auto& e : entradas_) {
        if (!filtro.empty() && !CoincideFiltro(e, filtro))
            continue;
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(e.nombre));
        item->setText(1, TextoFecha(HoraLocal(e.modificacion)));
        item->setTextAlignment(1, Qt::AlignCenter);
        filas << item;
    }
    cuadro_->addTopLevelItems(filas);
    // The width depends on the number of documents stored, not on the rows left by the filter, so
    // typing in the filter does not make the column jump.
    cuadro_->setColumnWidth(0, entradas_.size() < 14 ? 265 : 247);
    cuadro_->setUpdatesEnabled(true);
    totales_->setText(QString::number(entradas_.size()));
    // The total counts all documents even while filtering: with 20 stored and 3 matching, the
    // label shows 20 and the filter field receives 3 and 20.
    filtro_->PonerCuenta(static_cast<int>(filas.size()), static_cast<int>(entradas_.size()));
    if (!seleccionado.empty())
        Seleccionar(seleccionado);
}

// Tries the cheapest test first: a match in the name answers without touching the file. Otherwise
// the project code and state come from resumenes_, keyed by name and valid while the modification
// time stays the same.
bool TUPanel::CoincideFiltro(const EntradaSolicitud& e, const std::string& filtro) {
    if (CeldaContiene(e.nombre, filtro))
        return true;
    // The project code and state are read once per version of the file, and only while
    // the user filters: the list itself never opens the documents.
    auto& r = resumenes_[e.nombre];
    if (!r.leido || r.modificacion != e.modificacion) {
        // The entry is marked as read before the file is opened, so a document that fails to read
        // is not tried again at each change of the filter, but after its modification time
        // changes. The same assignment clears the code and state of the earlier version.
        r = {true, e.modificacion, {}, {}};
        const auto fichero = almacen_.Fichero(e.nombre);
        try {
            r.codigo = TSolicitud::CampoEnFichero(fichero, "xmlCodiproj");
            r.estado = TSolicitud::CabeceraEnFichero(fichero, "estado");
        } catch (const std::exception&) {
            // An unreadable document matches by its name only; opening it tells why.
        }
    }
    return CeldaContiene(r.codigo, filtro) || CeldaContiene(r.estado, filtro);
}

// Taken from the tree and not from entradas_, so names hidden by the filter are left out.
std::vector<std::string> TUPanel::NombresMostrados() const {
    std::vector<std::string> n;
    for (int i = 0; i < cuadro_->topLevelItemCount(); ++i)
        n.push_back(cuadro_->topLevelItem(i)->text(0).toStdString());
    return n;
}

// Compares the whole name, case included, among the visible rows. False means that no such row is
// shown, which can also happen to a stored document that the filter hides.
bool TUPanel::Seleccionar(const std::string& nombre) {
    const QString q = QString::fromStdString(nombre);
    for (int i = 0; i < cuadro_->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* it = cuadro_->topLevelItem(i); it->text(0) == q) {
            cuadro_->setCurrentItem(it);
            it->setSelected(true);
            return true;
        }
    return false;
}

// An empty string stands for "nothing selected"; the commands test for it before using the name.
std::string TUPanel::Seleccionado() const {
    const auto sel = cuadro_->selectedItems();
    return sel.isEmpty() ? std::string() : sel.first()->text(0).toStdString();
}

// Runs the request dialog and continues when it was both accepted and reports the document as
// done. The list is reread before selecting, since the new file is not yet in entradas_. A
// document that already has a window is not opened twice; the panel just closes.
void TUPanel::Nova() {
    TNsolicitud dialogo(principal_.Espacio(), this);
    if (Avisos::Actual().Ejecutar(dialogo) != QDialog::Accepted || !dialogo.Hecho())
        return;
    const std::string nombre = dialogo.Nombre();
    try {
        Refrescar();
        Seleccionar(nombre);
        if (!principal_.VentanaDe(nombre)) {
            TVentanaDocumento* v = principal_.NuevaVentanaDocumento();
            if (!v)
                throw ErrorVintara("sense finestra de document");
            // The fetched data must be handed over before AbrirSolicitud, which is the order the
            // window's interface asks for.
            if (dialogo.DatosProyecto())
                v->AsignarDatosProyecto(*dialogo.DatosProyecto());
            if (!v->AbrirSolicitud(nombre)) {
                delete v->Widget();
                throw ErrorVintara("obertura");
            }
            principal_.MostrarVentanaDocumento(v);
            v->GuardarSolicitud(); // the project data enter the file
        }
        accept();
    } catch (const std::exception&) {
        Mensaje(tx::ErrorAbrir);
    }
}

// Ends in one of three ways: a refusal leaves the panel up, a failure shows the general error, and
// otherwise the panel closes if any document window exists. With nothing selected, it therefore
// closes when some document is already open and asks for a selection when none is.
void TUPanel::Obrir() {
    try {
        bool rechazo = false;
        const std::string nombre = Seleccionado();
        if (!nombre.empty() && !principal_.VentanaDe(nombre)) {
            if (Estado e = almacen_.Comprobar(nombre, false, tx::ErrorAbrir); !e) {
                // Comprobar is given the general text and may return it or a more specific one.
                // The general text joins the common catch below; a specific one is shown as it is,
                // and the list is reread because it may no longer match the folder.
                if (e.error() == tx::ErrorAbrir)
                    throw ErrorVintara(e.error());
                Mensaje(e.error());
                Refrescar();
                rechazo = true;
            } else {
                TVentanaDocumento* v = principal_.NuevaVentanaDocumento();
                if (!v)
                    throw ErrorVintara("sense finestra de document");
                if (v->AbrirSolicitud(nombre)) {
                    principal_.MostrarVentanaDocumento(v);
                } else { // the user chose not to: the panel stays as it was
                    // The window was never handed to the main window's document area, so its
                    // widget is released here.
                    delete v->Widget();
                    rechazo = true;
                }
            }
        }
        if (rechazo)
            return;
        // Looked up again by name, so a window opened just above and one that was already open are
        // brought to the front alike.
        if (TVentanaDocumento* abierta = nombre.empty() ? nullptr : principal_.VentanaDe(nombre))
            TraerAlFrente(principal_, *abierta);
        if (principal_.VentanasDocumento().empty())
            Mensaje(tx::SeleccionarAbrir);
        else
            accept();
    } catch (const std::exception&) {
        Mensaje(tx::ErrorAbrir);
    }
}

void TUPanel::Eliminar() {
    const std::string nombre = Seleccionado();
    if (nombre.empty()) {
        Mensaje(tx::SeleccionarAlMenosUno);
        return;
    }
    if (!Avisos::Actual().Preguntar(this, tx::ConfirmarEliminar))
        return;
    // An open document is refused before the store is asked to delete anything, so its window does
    // not lose the file beneath it.
    if (principal_.VentanaDe(nombre)) {
        Mensaje(tx::EliminarAbierta);
        return;
    }
    PreguntaPendientePanel pendiente(this);
    Estado e = almacen_.Eliminar(nombre, pendiente);
    // The list is reread whether or not the deletion succeeded, and before the message, so that
    // the rows behind it are current.
    Refrescar();
    if (!e)
        Mensaje(e.error());
}

void TUPanel::Duplicar() {
    const std::string nombre = Seleccionado();
    if (nombre.empty())
        return;
    auto r = almacen_.Duplicar(nombre);
    if (!r) {
        Mensaje(r.error());
        // The general failure leaves the list alone; any other reason rereads it. After a
        // successful copy, Poblar restores the selection by name, so the original stays selected
        // and not the duplicate.
        if (r.error() != tx::ErrorDuplicar)
            Refrescar();
        return;
    }
    Refrescar();
}

// Checks the document before asking for a name, so the user does not type one for a file that
// cannot be renamed. The store renames first and the windows follow: if it fails, they keep the
// old name, which is still the file's.
void TUPanel::Renombrar() {
    const std::string nombre = Seleccionado();
    if (nombre.empty())
        return;
    if (Estado e = almacen_.Comprobar(nombre, true, tx::ErrorRenombrar); !e) {
        Mensaje(e.error());
        if (e.error() != tx::ErrorRenombrar)
            Refrescar();
        return;
    }
    TFRenombre dialogo(almacen_, nombre, this);
    if (Avisos::Actual().Ejecutar(dialogo) == QDialog::Accepted) {
        const std::string nuevo = dialogo.Nombre();
        // A window of this application that has it open hands its lock over and takes the
        // new name with it.
        TVentanaDocumento* abierta = principal_.VentanaDe(nombre);
        if (Estado e =
                almacen_.Renombrar(nombre, nuevo, abierta ? abierta->BloqueoDocumento() : nullptr);
            !e) {
            Mensaje(e.error());
            return;
        }
        for (TVentanaDocumento* v : principal_.VentanasDocumento())
            if (v->NombreDocumento() == nombre)
                v->CambiarNombre(nuevo);
        // Poblar looks for the old name, which is gone, so the renamed document has to be selected
        // explicitly afterwards.
        Refrescar();
        Seleccionar(nuevo);
        return;
    }
    Refrescar();
}

void TUPanel::Importar() {
    const QStringList ficheros = Avisos::Actual().AbrirFicheros(
        this, QStringLiteral("Importar"),
        QString::fromStdString(principal_.Espacio().Raiz().string()),
        QStringLiteral("Fitxers ZEFOR (*") + QTexto(IdentidadAplicacion::ExtensionDocumento) +
            QLatin1Char(')'));
    if (ficheros.isEmpty())
        return;
    std::vector<fs::path> rutas;
    for (const QString& f : ficheros)
        rutas.emplace_back(f.toStdString());
    PreguntasPanelImportacion preguntas(this);
    auto r = almacen_.Importar(rutas, preguntas);
    // Reread before looking at the result, so documents brought in before a failure also appear.
    // On success the last name returned is selected; an empty result leaves the previous
    // selection.
    Refrescar();
    if (!r)
        Mensaje(r.error());
    else if (!r.valor().empty())
        Seleccionar(r.valor().back());
}

void TUPanel::Exportar() {
    const std::string nombre = Seleccionado();
    if (nombre.empty()) {
        Mensaje(tx::SeleccionarAlMenosUno);
        return;
    }
    QString inicial = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The desktop location can be empty or name a folder that does not exist; the home folder then
    // serves as the starting point.
    if (!QFileInfo(inicial).isDir())
        inicial = QDir::homePath();
    const QString carpeta =
        Avisos::Actual().ElegirCarpeta(this, QStringLiteral("Exportar"), inicial);
    if (carpeta.isEmpty())
        return;
    // The chosen path is checked again because the answer may name something that is not an
    // existing folder; the store is then not called.
    if (!QFileInfo(carpeta).isDir()) {
        Mensaje(tx::RutaNoValida);
        return;
    }
    PreguntasPanelExportacion preguntas(this);
    if (Estado e = almacen_.Exportar(nombre, carpeta.toStdString(), preguntas); !e)
        Mensaje(e.error());
}

} // namespace vintara
