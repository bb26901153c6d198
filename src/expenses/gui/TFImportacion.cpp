/*
 * Runs a three-page import wizard that turns a CSV file, a workbook sheet or pasted cells into
 * checked rows of invoices or payrolls. The first page fills tabla_, either from LeerFichero() or
 * from the pasted table. The second builds one combo per importable field from the row of titles.
 * Leaving the second page sends tabla_ and the settings gathered by Perfil() through
 * ComprobarImportacion, and the result goes to comprobada_, which the preview model reads by
 * pointer. Control follows QWizard: initializePage() builds the columns on entry and
 * validateCurrentPage() does the work of leaving a page, so a later page relies on the earlier
 * ones having been validated.
 */
#include "expenses/gui/TFImportacion.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "expenses/CamposImportacion.h"
#include "expenses/EdicionListas.h"
#include "expenses/LeerFicheroImportado.h"
#include "expenses/LeerHojaCalculo.h"
#include "expenses/TextosImportacion.h"
#include "form/gui/ControlesCampo.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/ColoresPaleta.h"

namespace vintara {

namespace tx = textos_importacion;

namespace {

// Goes through FondoSobre with the application's palette before it is painted, so this is not
// necessarily the exact colour on screen.
const QColor ColorError(255, 190, 190);

// The size is passed because a string_view need not end in a null character.
QString Q(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// The list column an error of the document type belongs to: the document it decides on.
int ColumnaDocumento(ListaGasto lista) {
    // The first field of type Documento wins; a list without one falls back to column 0.
    for (const TCampoImportado& c : CamposImportables(lista))
        if (c.tipo == TipoCampoImportado::Documento)
            return c.columna;
    return 0;
}

// Ignores outer blanks and letter case, so " Import " matches "import"; accents still count.
bool MismoNombre(std::string_view a, std::string_view b) {
    return Q(a).trimmed().compare(Q(b).trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The checked rows as the preview shows them: the file's row number, then the list's
// columns; a cell with errors coloured, its texts as the tooltip.
class TModeloVistaImportacion : public QAbstractTableModel {
public:
    TModeloVistaImportacion(QObject* padre) : QAbstractTableModel(padre) {}

    // Keeps the pointer, not a copy, so the result has to stay in place while it is shown, and a
    // new result needs a new call. A null c gives an empty table that still has its titles. Rows
    // and columns both change here, hence the full model reset around the whole update.
    void Poner(const TImportacionComprobada* c, const TTabla& lista) {
        beginResetModel();
        c_ = c;
        titulos_.clear();
        columnas_.clear();
        titulos_ << QStringLiteral("Fila");
        // Columns of width 1 or less are left out, so view and list columns can differ. With
        // widths 80, 1 and 60, columnas_ becomes {0, 2} and view column 2 shows list column 2.
        for (int k = 0; k < lista.NumColumnas(); ++k)
            if (lista.Ancho(k) > 1) {
                titulos_ << QTexto(lista.Celda(0, k));
                columnas_.push_back(k);
            }
        documento_ = c ? ColumnaDocumento(c->lista) : 0;
        endResetModel();
    }

    // A valid parent means the view asks for the children of a cell, and a table has none.
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() || !c_ ? 0 : static_cast<int>(c_->filas.size());
    }
    // One more than columnas_, because titulos_ also holds the title of the row number.
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : static_cast<int>(titulos_.size());
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole && s < titulos_.size())
            return titulos_[s];
        return {};
    }
    // Works out the cell's errors first, since both the background and the tooltip depend on them.
    // An invalid QVariant leaves the view's own default for that role.
    QVariant data(const QModelIndex& i, int rol) const override {
        if (!c_ || !i.isValid())
            return {};
        const TFilaImportada& f = c_->filas[static_cast<std::size_t>(i.row())];
        // The row number belongs to no list column, so it gets -2, and the display branch tests
        // for column 0 before it uses col as an index. Other view columns are shifted by one: view
        // column 1 reads columnas_[0].
        const int col = i.column() == 0 ? -2 : columnas_[static_cast<std::size_t>(i.column() - 1)];
        QStringList errores;
        // An error with a negative column is placed on the document column. The row number cell
        // collects all the errors of its row, so one that falls on a hidden column can still be
        // seen there.
        for (const TErrorCelda& e : f.errores) {
            const int donde = e.columnaLista < 0 ? documento_ : e.columnaLista;
            if (i.column() == 0 || donde == col)
                errores << QTexto(e.mensaje);
        }
        switch (rol) {
        case Qt::DisplayRole:
            if (i.column() == 0)
                return f.filaFichero;
            // A row may hold fewer values than the list has columns; the cells beyond its end show
            // as blank.
            return static_cast<std::size_t>(col) < f.valores.size()
                       ? QTexto(f.valores[static_cast<std::size_t>(col)])
                       : QString();
        case Qt::BackgroundRole:
            return errores.isEmpty() ? QVariant()
                                     : QVariant(FondoSobre(ColorError, QApplication::palette()));
        case Qt::ToolTipRole:
            return errores.isEmpty() ? QVariant() : QVariant(errores.join(QLatin1Char('\n')));
        default:
            return {};
        }
    }

private:
    // Not owned: it points into the wizard's comprobada_, and null means nothing has been checked
    // yet.
    const TImportacionComprobada* c_ = nullptr;
    QStringList titulos_;
    // The list column behind each view column after the first.
    std::vector<int> columnas_;
    int documento_ = 0;
};

// Builds the three pages once; the field combos come later, from ConstruirColumnas(), because they
// depend on the table's titles. linea is kept by reference and must outlive the wizard, while raiz
// and the pasted table are moved in. A null lista offers both lists, as far as the line shows
// them.
TFImportacion::TFImportacion(const TLineaGasto& linea, std::filesystem::path raiz,
                             std::optional<ListaGasto> lista, std::optional<TTablaImportada> pegada,
                             QWidget* padre)
    : QWizard(padre), linea_(linea), raiz_(std::move(raiz)), tabla_(std::move(pegada)) {
    setObjectName(QStringLiteral("FImportacion"));
    setWindowTitle(QStringLiteral("Importa despeses"));
    setOption(QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::FinishButton, QStringLiteral("Importa"));
    setButtonText(QWizard::NextButton, QStringLiteral("Següent >"));
    setButtonText(QWizard::BackButton, QStringLiteral("< Enrere"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Cancel·la"));
    resize(900, 600);

    // The file and how it is read.
    auto* p1 = new QWizardPage;
    p1->setTitle(QStringLiteral("Fitxer"));
    p1->setSubTitle(QStringLiteral("Trieu un fitxer CSV, XLSX o ODS amb una fila per factura o "
                                   "nòmina."));
    auto* f1 = new QFormLayout(p1);
    auto* fila = new QHBoxLayout;
    ruta_ = new QLineEdit(p1);
    ruta_->setObjectName(QStringLiteral("ruta"));
    auto* examinar = new QPushButton(QStringLiteral("&Examina…"), p1);
    examinar->setObjectName(QStringLiteral("examinar"));
    fila->addWidget(ruta_, 1);
    fila->addWidget(examinar);
    f1->addRow(QStringLiteral("Fitxer:"), fila); // a row of two: no buddy for a mnemonic
    hoja_ = new QComboBox(p1);
    hoja_->setObjectName(QStringLiteral("full"));
    f1->addRow(QStringLiteral("F&ull:"), hoja_);
    codificacion_ = new QComboBox(p1);
    codificacion_->setObjectName(QStringLiteral("codificacio"));
    // Perfil() casts the index of the chosen entry to CodificacionCsv, so the entries must keep
    // the order of that enum.
    codificacion_->addItems(
        {QStringLiteral("Detecta-la"), QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    f1->addRow(QStringLiteral("&Codificació:"), codificacion_);
    delimitador_ = new QComboBox(p1);
    delimitador_->setObjectName(QStringLiteral("separador"));
    // Each entry carries its character code as data, which Perfil() casts back to char; 0 asks for
    // detection.
    delimitador_->addItem(QStringLiteral("Detecta'l"), 0);
    delimitador_->addItem(QStringLiteral("; (punt i coma)"), int(';'));
    delimitador_->addItem(QStringLiteral(", (coma)"), int(','));
    delimitador_->addItem(QStringLiteral("Tabulador"), int('\t'));
    delimitador_->addItem(QStringLiteral("| (barra)"), int('|'));
    f1->addRow(QStringLiteral("&Separador:"), delimitador_);
    cabecera_ = new QSpinBox(p1);
    cabecera_->setObjectName(QStringLiteral("capcalera"));
    // Counts rows of the table from 1. The minimum, 0, means there is no row of titles and is
    // displayed as the special text below.
    cabecera_->setRange(0, 50);
    cabecera_->setValue(1);
    cabecera_->setSpecialValueText(QStringLiteral("Cap (columnes en l'ordre de la llista)"));
    f1->addRow(QStringLiteral("Fila amb els &noms de columna:"), cabecera_);
    detectado_ = new QLabel(p1);
    detectado_->setObjectName(QStringLiteral("detectat"));
    f1->addRow(detectado_);
    muestra_ = new QTableWidget(p1);
    muestra_->setObjectName(QStringLiteral("mostra"));
    muestra_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f1->addRow(muestra_);
    setPage(PaginaFichero, p1);
    connect(examinar, &QPushButton::clicked, this, &TFImportacion::Examinar);
    connect(ruta_, &QLineEdit::editingFinished, this, [this] {
        // LeerFichero() lists the sheets only while this combo is empty, so it is cleared to drop
        // those of the previous file.
        hoja_->clear();
        if (!ruta_->text().isEmpty())
            LeerFichero();
    });
    // The activated signal comes from the user's choice and not from changes made in code, so
    // filling hoja_ inside LeerFichero() does not start another read.
    for (QComboBox* c : {hoja_, codificacion_, delimitador_})
        connect(c, &QComboBox::activated, this, [this] {
            if (!ruta_->text().isEmpty())
                LeerFichero();
        });
    // The row of titles does not affect how the file is read, so the sample is redrawn without
    // reading it again.
    connect(cabecera_, &QSpinBox::valueChanged, this, &TFImportacion::MostrarMuestra);

    // Which column gives each field, and the conventions of the values.
    auto* p2 = new QWizardPage;
    p2->setTitle(QStringLiteral("Columnes"));
    p2->setSubTitle(QStringLiteral("Indiqueu quina columna del fitxer dona cada camp. Els camps "
                                   "marcats amb * són obligatoris."));
    auto* v2 = new QVBoxLayout(p2);
    auto* f2 = new QFormLayout;
    lista_ = new QComboBox(p2);
    lista_->setObjectName(QStringLiteral("llista"));
    // A list is offered if the line shows it and the caller either named it or named none.
    if (linea_.facturasVisible && (!lista || *lista == ListaGasto::Facturas))
        lista_->addItem(QStringLiteral("Factures"), int(ListaGasto::Facturas));
    if (linea_.nominasVisible && (!lista || *lista == ListaGasto::Nominas))
        lista_->addItem(QStringLiteral("Nòmines"), int(ListaGasto::Nominas));
    f2->addRow(QStringLiteral("&Llista:"), lista_);
    decimal_ = new QComboBox(p2);
    decimal_->setObjectName(QStringLiteral("decimal"));
    // The data is the decimal character itself; Perfil() reads it and ConstruirColumnas() looks it
    // up to restore a saved choice.
    decimal_->addItem(QStringLiteral("1.234,56 (coma decimal)"), int(','));
    decimal_->addItem(QStringLiteral("1,234.56 (punt decimal)"), int('.'));
    f2->addRow(QStringLiteral("&Imports:"), decimal_);
    fecha_ = new QComboBox(p2);
    fecha_->setObjectName(QStringLiteral("data"));
    fecha_->addItem(QStringLiteral("dd/mm/aaaa"), int(ConvencionFecha::DiaMesAnyo));
    fecha_->addItem(QStringLiteral("aaaa-mm-dd"), int(ConvencionFecha::AnyoMesDia));
    fecha_->addItem(QStringLiteral("mm/dd/aaaa"), int(ConvencionFecha::MesDiaAnyo));
    f2->addRow(QStringLiteral("&Dates:"), fecha_);
    v2->addLayout(f2);
    // Holds the form that ConstruirColumnas() empties and refills, apart from the fixed choices
    // above it.
    auto* caja = new QWidget(p2);
    columnas_ = new QFormLayout(caja);
    v2->addWidget(caja, 1);
    setPage(PaginaColumnas, p2);
    connect(lista_, &QComboBox::activated, this, &TFImportacion::ConstruirColumnas);

    // The checked rows.
    auto* p3 = new QWizardPage;
    p3->setTitle(QStringLiteral("Revisió"));
    p3->setSubTitle(QStringLiteral("Cada fila s'ha comprovat com si s'hagués escrit a mà. Les "
                                   "cel·les amb errors es mostren en vermell; passeu-hi el "
                                   "ratolí per veure'n el motiu."));
    auto* v3 = new QVBoxLayout(p3);
    resumen_ = new QLabel(p3);
    resumen_->setObjectName(QStringLiteral("resum"));
    v3->addWidget(resumen_);
    vista_ = new QTableView(p3);
    vista_->setObjectName(QStringLiteral("vista"));
    modelo_ = new TModeloVistaImportacion(vista_);
    vista_->setModel(modelo_);
    vista_->verticalHeader()->hide();
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    v3->addWidget(vista_, 1);
    omitir_ = new QRadioButton(QStringLiteral("&Omet les files amb errors i importa la resta"), p3);
    omitir_->setObjectName(QStringLiteral("omitir"));
    rechazar_ =
        new QRadioButton(QStringLiteral("&No importis res si hi ha alguna fila amb errors"), p3);
    rechazar_->setObjectName(QStringLiteral("rebutjar"));
    // The default is to import nothing when a row fails; leaving rows out takes an explicit
    // choice.
    rechazar_->setChecked(true);
    v3->addWidget(omitir_);
    v3->addWidget(rechazar_);
    setPage(PaginaVista, p3);

    if (tabla_) {
        // Pasted cells are rows, not titles, unless the user says so on the first page, which
        // stays reachable with "< Enrere" to change it.
        pegada_ = true;
        p1->setTitle(QStringLiteral("Files enganxades"));
        p1->setSubTitle(QStringLiteral("Indiqueu si la primera fila enganxada conté els noms de "
                                       "columna."));
        // Pasted rows have no file to read again. With hoja_ disabled, Perfil() also leaves the
        // sheet name empty.
        for (QWidget* w :
             std::initializer_list<QWidget*>{ruta_, examinar, hoja_, codificacion_, delimitador_})
            w->setEnabled(false);
        cabecera_->setValue(0);
        MostrarMuestra();
    }
    PrepararAsistente(this);
}

TFImportacion::~TFImportacion() = default;

FilasConErrores TFImportacion::ConErrores() const {
    return omitir_->isChecked() ? FilasConErrores::Omitir : FilasConErrores::Rechazar;
}

// The combo lives until the next ConstruirColumnas(), which deletes it, so callers should not keep
// the pointer across a rebuild.
QComboBox* TFImportacion::Columna(const std::string& clave) const {
    auto it = combos_.find(clave);
    return it == combos_.end() ? nullptr : it->second;
}

// With no list on offer there is no current data to read, so Facturas is the answer.
ListaGasto TFImportacion::ListaActual() const {
    return lista_->count() > 0 ? static_cast<ListaGasto>(lista_->currentData().toInt())
                               : ListaGasto::Facturas;
}

// Takes a snapshot of the controls, used for reading the file, checking the rows and saving the
// mapping alike. While the field combos are not built, columnas stays empty.
TPerfilImportacion TFImportacion::Perfil() const {
    TPerfilImportacion p;
    p.codificacion = static_cast<CodificacionCsv>(codificacion_->currentIndex());
    p.delimitador = static_cast<char>(delimitador_->currentData().toInt());
    if (pegada_) { // a spreadsheet copy: UTF-8, one tab between cells
        p.codificacion = CodificacionCsv::Utf8;
        p.delimitador = '\t';
    }
    p.decimal = static_cast<char>(decimal_->currentData().toInt());
    p.fecha = static_cast<ConvencionFecha>(fecha_->currentData().toInt());
    p.filaCabecera = cabecera_->value();
    p.lista = ListaActual();
    // LeerFichero() disables the sheet combo for a CSV file, and the name is then left empty.
    p.hoja = hoja_->isEnabled() ? hoja_->currentText().toStdString() : std::string();
    // Index 0 is "(cap)", so such a field gets no entry at all. The others are stored by column
    // title rather than position, which lets a saved mapping work when it is loaded again.
    for (const auto& [clave, combo] : combos_)
        if (combo->currentIndex() > 0)
            p.columnas[clave] = combo->currentText().toStdString();
    return p;
}

void TFImportacion::Examinar() {
    // The dialog opens in the folder of the current path. Just the first file returned is used,
    // and an empty answer leaves everything as it was.
    const QStringList f = Avisos::Actual().AbrirFicheros(
        this, QStringLiteral("Importa despeses"), QFileInfo(ruta_->text()).absolutePath(),
        QStringLiteral("Fulls de càlcul i CSV (*.csv *.txt *.xlsx *.ods);;Tots els fitxers (*)"));
    if (!f.isEmpty())
        ElegirFichero(f.first());
}

void TFImportacion::ElegirFichero(const QString& fichero) {
    // Setting the text in code does not emit editingFinished, so the sheets are cleared and the
    // file read explicitly here.
    ruta_->setText(fichero);
    hoja_->clear();
    LeerFichero();
}

// Goes from bytes to format, then to sheet names if it is a workbook, and finally to the table. It
// runs after a change of path, sheet, encoding or separator, and again when the file page is left.
bool TFImportacion::LeerFichero() {
    // The old table is dropped before the message, so a failed read does not leave the sample of
    // an earlier one on show.
    auto fallo = [this](const std::string& m) {
        tabla_.reset();
        MostrarMuestra();
        Avisos::Actual().Informar(this, m, IconoAviso::Error);
        return false;
    };
    const std::filesystem::path fichero = ruta_->text().toStdString();
    auto bytes = LeerBytesImportacion(fichero);
    if (!bytes)
        return fallo(bytes.error());
    bytes_ = std::move(bytes.valor());
    const FormatoImportado formato = DetectarFormato(bytes_, fichero.filename().string());
    const bool libro = formato == FormatoImportado::Xlsx || formato == FormatoImportado::Ods;
    // Must come before Perfil() is called below, which looks at whether hoja_ is enabled to decide
    // if a sheet name applies. Encoding and separator are choices for text files alone.
    hoja_->setEnabled(libro);
    codificacion_->setEnabled(!libro);
    delimitador_->setEnabled(!libro);
    // Sheets are listed once per chosen file, so reading again keeps the user's choice. The first
    // name added to the empty combo becomes the current one, and that sheet is read by default.
    if (libro && hoja_->count() == 0) {
        auto hojas = HojasLibro(bytes_);
        if (!hojas)
            return fallo(hojas.error());
        for (const auto& h : hojas.valor())
            hoja_->addItem(QTexto(h));
    }
    auto t = LeerTablaImportada(bytes_, fichero.filename().string(), Perfil());
    if (!t)
        return fallo(t.error());
    tabla_ = std::move(t.valor());
    QString detectado;
    if (formato == FormatoImportado::Csv) {
        TOpcionesCsv o{static_cast<CodificacionCsv>(codificacion_->currentIndex()),
                       static_cast<char>(delimitador_->currentData().toInt())};
        // Parses the bytes a second time to learn which encoding and separator were used, for the
        // label. If this fails, the label just gives the number of rows.
        if (auto csv = LeerCsv(bytes_, o)) {
            const char d = csv.valor().delimitador;
            detectado = QStringLiteral("Llegit com a %1, separat per %2.")
                            .arg(csv.valor().codificacion == CodificacionCsv::Windows1252
                                     ? QStringLiteral("Windows-1252")
                                     : QStringLiteral("UTF-8"),
                                 d == '\t' ? QStringLiteral("tabuladors")
                                           : QStringLiteral("«%1»").arg(QChar(d)));
        }
    } else {
        detectado = QStringLiteral("Full de càlcul %1.")
                        .arg(formato == FormatoImportado::Xlsx ? QStringLiteral("XLSX")
                                                               : QStringLiteral("ODS"));
    }
    // The number covers the whole table, including a row of titles.
    detectado_->setText(detectado + QStringLiteral(" %1 files.").arg(tabla_->filas.size()));
    MostrarMuestra();
    return true;
}

// Redraws the sample from tabla_ without touching the file; without a table it shrinks to nothing.
void TFImportacion::MostrarMuestra() {
    muestra_->clear();
    if (!tabla_) {
        muestra_->setRowCount(0);
        muestra_->setColumnCount(0);
        return;
    }
    // At most 12 rows are shown, and the width is that of the widest among them; shorter rows
    // simply have no items at their end.
    const int filas = std::min<int>(static_cast<int>(tabla_->filas.size()), 12);
    int columnas = 0;
    for (int r = 0; r < filas; ++r)
        columnas = std::max(columnas, static_cast<int>(tabla_->filas[std::size_t(r)].size()));
    muestra_->setRowCount(filas);
    muestra_->setColumnCount(columnas);
    QStringList numeros;
    for (int r = 0; r < filas; ++r) {
        // Prefers the row number recorded for the table and falls back to the position, counted
        // from 1, when there is none.
        numeros << QString::number(tabla_->numeroFila.size() > std::size_t(r)
                                       ? tabla_->numeroFila[std::size_t(r)]
                                       : r + 1);
        const auto& f = tabla_->filas[std::size_t(r)];
        for (int c = 0; c < static_cast<int>(f.size()); ++c) {
            auto* item = new QTableWidgetItem(QTexto(f[std::size_t(c)]));
            // The title row is counted by position in the table, not by the number shown beside
            // it: a value of 1 makes row 0 bold, and 0 makes none.
            if (r + 1 == cabecera_->value()) {
                QFont b = item->font();
                b.setBold(true);
                item->setFont(b);
            }
            muestra_->setItem(r, c, item);
        }
    }
    muestra_->setVerticalHeaderLabels(numeros);
}

// The titles of the chosen row; a value of 2 returns filas[1]. Empty when there is no table, no
// title row or one beyond the end, which callers take to mean that fields cannot be mapped by
// name.
std::vector<std::string> TFImportacion::Cabecera() const {
    const int c = cabecera_->value();
    if (!tabla_ || c < 1 || c > static_cast<int>(tabla_->filas.size()))
        return {};
    return tabla_->filas[std::size_t(c - 1)];
}

// The same titles in the same order give the same name. Changing the calculation or the prefix
// would leave mappings already saved under names that are no longer looked up.
std::string TFImportacion::NombrePerfil() const {
    // Named after the column names: the same export from the accounting system finds the
    // mapping it was last imported with.
    std::uint64_t h = 14695981039346656037ull;
    for (const auto& n : Cabecera()) {
        // The closing '\x1f' marks where each title ends, so {"ab", "c"} and {"a", "bc"} feed
        // different bytes. The product wraps around at 64 bits, which is well defined for unsigned
        // numbers.
        for (unsigned char ch : n + '\x1f')
            h = (h ^ ch) * 1099511628211ull;
    }
    // Sixteen hexadecimal digits, padded with zeros, and the final null.
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
    return std::string("columnes ") + texto;
}

// Rebuilds the field combos for the current titles and list. Each field takes its column from the
// saved mapping, else from the one ComprobarImportacion settles on, else from a matching title.
void TFImportacion::ConstruirColumnas() {
    // removeRow deletes the widgets of the row, so the pointers in combos_ must be dropped along
    // with them.
    while (columnas_->rowCount() > 0)
        columnas_->removeRow(0);
    combos_.clear();
    const std::vector<std::string> nombres = Cabecera();
    const ListaGasto lista = ListaActual();
    // The mapping this table's columns were last imported with, else the names that match.
    std::optional<TPerfilImportacion> guardado;
    if (!nombres.empty())
        guardado = CargarPerfil(raiz_, NombrePerfil());
    // A mapping saved for the other list has other fields, so it is ignored. The conventions are
    // restored now because Perfil() reads them for the trial check below.
    if (guardado && guardado->lista == lista) {
        decimal_->setCurrentIndex(decimal_->findData(int(guardado->decimal)));
        fecha_->setCurrentIndex(fecha_->findData(int(guardado->fecha)));
    }
    std::vector<int> porDefecto;
    // A trial check without any mapping, made to learn which column it assigns to each field. Its
    // rows are discarded, and a failure is not reported: the search by title takes over.
    if (tabla_ && !nombres.empty()) {
        TPerfilImportacion p = Perfil();
        p.columnas.clear();
        if (auto r = ComprobarImportacion(*tabla_, p, linea_, raiz_))
            porDefecto = r.valor().columnaDeCampo;
    }
    if (nombres.empty()) {
        columnas_->addRow(new QLabel(
            QStringLiteral("Sense fila de noms, les columnes es llegeixen en l'ordre de la "
                           "llista de la finestra.")));
        return;
    }
    for (const TCampoImportado& c : CamposImportables(lista)) {
        if (c.tipo == TipoCampoImportado::Pais && !linea_.paisesVisible)
            continue; // a line without countries takes none
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("col_") + Q(c.clave));
        combo->addItem(QStringLiteral("(cap)"));
        for (const auto& n : nombres)
            combo->addItem(QTexto(n));
        // Position among the titles, with -1 for not found yet; each later source is tried only
        // while it is negative. Where several titles match in a loop, the last one stays.
        int elegida = -1;
        if (guardado && guardado->lista == lista)
            if (auto it = guardado->columnas.find(std::string(c.clave));
                it != guardado->columnas.end())
                for (std::size_t k = 0; k < nombres.size(); ++k)
                    if (nombres[k] == it->second)
                        elegida = static_cast<int>(k);
        // columnaDeCampo is indexed by the field's list column, hence the check on both ends. A
        // negative entry leaves the field to the search by title.
        if (elegida < 0 && c.columna >= 0 && std::size_t(c.columna) < porDefecto.size())
            elegida = porDefecto[std::size_t(c.columna)];
        if (elegida < 0)
            for (std::size_t k = 0; k < nombres.size(); ++k)
                if (MismoNombre(nombres[k], c.clave) || MismoNombre(nombres[k], c.nombreCampo) ||
                    MismoNombre(nombres[k], TituloCampo(lista, c.clave)))
                    elegida = static_cast<int>(k);
        // Entry 0 is "(cap)", which shifts the titles by one: with titles {"Data", "Import"}, a
        // match on "Import" gives 1 and selects entry 2, while -1 selects "(cap)".
        combo->setCurrentIndex(elegida + 1);
        // Where a country is offered it is marked as required, whatever its descriptor says. The
        // asterisk is a hint; nothing here stops the user from leaving "(cap)".
        const bool obligado = c.tipo == TipoCampoImportado::Pais || c.obligado;
        auto* etiqueta = new QLabel(Q(c.nombreCampo) + (obligado ? " *:" : ":"));
        etiqueta->setBuddy(combo);
        columnas_->addRow(etiqueta, combo);
        combos_[std::string(c.clave)] = combo;
    }
    // The labels and combos were created after the constructor prepared the wizard, so the page is
    // prepared again.
    PrepararAsistente(this, PaginaColumnas);
}

// Needs tabla_, which leaving the first page guarantees. Rows with errors are a normal result; it
// throws when the check as a whole fails, and validateCurrentPage() shows the message and stays on
// the page.
void TFImportacion::Comprobar() {
    comprobada_.reset();
    auto r = ComprobarImportacion(*tabla_, Perfil(), linea_, raiz_);
    if (!r)
        throw std::runtime_error(r.error());
    comprobada_ = std::move(r.valor());
    const int total = static_cast<int>(comprobada_->filas.size());
    const int errores = comprobada_->Rechazadas();
    // The model gets the address of the stored result, so this has to follow the assignment to
    // comprobada_.
    modelo_->Poner(&*comprobada_, TablaLista(linea_, comprobada_->lista));
    vista_->resizeColumnsToContents();
    resumen_->setText(QStringLiteral("%1 files: %2 correctes, %3 amb errors.")
                          .arg(total)
                          .arg(total - errores)
                          .arg(errores));
    // With 10 rows of which 3 fail, the summary says 7 correct and both choices are open. With no
    // failures there is nothing to omit, so a choice left from an earlier check goes back to the
    // default.
    omitir_->setEnabled(errores > 0);
    if (errores == 0)
        rechazar_->setChecked(true);
}

// QWizard calls this on moving forward, not on going back, so returning from the preview keeps the
// chosen columns, while passing through the first page again rebuilds them.
void TFImportacion::initializePage(int id) {
    if (id == PaginaColumnas)
        ConstruirColumnas();
    QWizard::initializePage(id);
}

// QWizard calls this for Next and for Finish, and false keeps the user on the page.
bool TFImportacion::validateCurrentPage() {
    try {
        switch (currentId()) {
        case PaginaFichero:
            // Pasted rows are already in tabla_ and there is no path to ask for.
            if (pegada_)
                return tabla_.has_value();
            if (ruta_->text().isEmpty()) {
                Avisos::Actual().Informar(this, "Trieu el fitxer que voleu importar.");
                return false;
            }
            // Reads again even if a sample is already shown, so the table matches the file and the
            // choices at the moment of leaving.
            return LeerFichero();
        case PaginaColumnas:
            Comprobar();
            return true;
        case PaginaVista:
            // Rows with errors block the import unless the user chose to omit them.
            if (comprobada_->Rechazadas() > 0 && !omitir_->isChecked()) {
                Avisos::Actual().Informar(this, std::string(tx::FilesRebutjades) +
                                                    " Corregiu el fitxer o trieu ometre-les.");
                return false;
            }
            // Reached when failing rows may be omitted or there are none. It refuses an import
            // with nothing left, which includes a table without rows, where 0 equals 0.
            if (comprobada_->Rechazadas() == static_cast<int>(comprobada_->filas.size())) {
                Avisos::Actual().Informar(this, std::string(tx::CapFilaValida));
                return false;
            }
            // The profile's name comes from the titles, so without them there is nothing to find
            // it by later. It is saved on finishing, once the import has been accepted.
            if (!Cabecera().empty()) {
                TPerfilImportacion p = Perfil();
                p.nombre = NombrePerfil();
                try {
                    GuardarPerfil(raiz_, p);
                } catch (const std::exception&) {
                    // Not remembering the mapping never stops the import.
                }
            }
            return true;
        }
    } catch (const std::exception& e) {
        // Covers the failures thrown by Comprobar(); the message is shown and the wizard stays
        // open, so the user can change the choices and try again.
        Avisos::Actual().Informar(this, e.what(), IconoAviso::Error);
        return false;
    }
    return true;
}

} // namespace vintara
