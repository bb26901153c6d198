/*
 * Shows one stored table through a chain of model, sorting and filtering proxy, and view. Table
 * row 0 holds the titles, so data row n is table row n + 1, while the proxy may put it at yet
 * another position on the screen. Selection is therefore kept in stored positions and mapped
 * through the proxy both ways. New data or a new filter text leads to the same sequence: remember
 * the chosen row, change what shows, set heights, choose the row again, update the count.
 */
#include "expenses/gui/TTablaGasto.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <map>

#include "expenses/gui/TFiltroTabla.h"
#include "expenses/gui/TModeloTabla.h"
#include "shell/gui/CampoFiltro.h"

namespace vintara {

TTablaGasto::TTablaGasto(QWidget* padre)
    : QTableView(padre), modelo_(new TModeloTabla(this)), filtro_(new TFiltroTabla(this)) {
    filtro_->setSourceModel(modelo_);
    setModel(filtro_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kAlturaMinima);
    verticalHeader()->setDefaultSectionSize(kAlturaMinima);
    setWordWrap(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Unsorted until a title is clicked; a third click gives the stored order back.
    horizontalHeader()->setSortIndicatorClearable(true);
    // Enabling sorting sorts at once by the header's current indicator, so the indicator is
    // cleared first to open in stored order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    // Heights belong to positions in the view, so a sort that moves rows needs them set again.
    connect(filtro_, &QAbstractItemModel::layoutChanged, this, &TTablaGasto::PonerAlturas);
}

void TTablaGasto::Mostrar(const TTabla& tabla) {
    // Read before the model changes, since the view can lose its current row then.
    const int fila = FilaActual();
    if (!modelo_->Mostrar(tabla))
        return;
    PonerAlturas();
    for (int c = 0; c < tabla.NumColumnas(); ++c)
        // A one-pixel column (the invoices' country on a line without countries) is hidden.
        setColumnHidden(c, tabla.Ancho(c) <= 1);
    // Set before the visibility test, so that a hidden list is still fitted by showEvent.
    ajustePendiente_ = true;
    if (isVisible())
        AjustarColumnas();
    ElegirFila(fila);
    Contar();
}

void TTablaGasto::PonerAlturas() {
    const TTabla& tabla = modelo_->Tabla();
    // Each row resized costs the header a walk over the rows before it: the most common
    // height becomes the default and only the other rows are set one by one.
    std::map<int, int> alturas;
    for (int r = 1; r < tabla.NumFilas(); ++r)
        ++alturas[std::max(tabla.Altura(r), kAlturaMinima)];
    // With heights 22, 22 and 40 the default becomes 22 and only the third row is resized. On a
    // tie the smaller height wins, because the map is ordered and max_element keeps the first
    // maximum.
    const int comun =
        alturas.empty()
            ? kAlturaMinima
            : std::max_element(alturas.begin(), alturas.end(), [](const auto& a, const auto& b) {
                  return a.second < b.second;
              })->first;
    if (comun != verticalHeader()->defaultSectionSize()) {
        verticalHeader()->setDefaultSectionSize(comun);
        updateGeometry(); // the rows kept in view take another height
    }
    // With no row filtered out and no sort column, view row and stored row are the same and the
    // mapping can be skipped.
    const bool directo = filtro_->rowCount() == modelo_->rowCount() && filtro_->sortColumn() < 0;
    for (int r = 1; r < tabla.NumFilas(); ++r) {
        const int h = std::max(tabla.Altura(r), kAlturaMinima);
        if (directo) {
            if (h != comun)
                verticalHeader()->resizeSection(r - 1, h);
            continue;
        }
        // Sorted or filtered: rows moved by the proxy may carry another row's height.
        const int vista = filtro_->mapFromSource(modelo_->index(r - 1, 0)).row();
        if (vista >= 0 && verticalHeader()->sectionSize(vista) != h)
            verticalHeader()->resizeSection(vista, h);
    }
}

void TTablaGasto::PonerFilasMinimas(int filas) {
    filasMinimas_ = filas;
    updateGeometry();
}

QSize TTablaGasto::minimumSizeHint() const {
    // Five rows of the default height 22 ask for 110 pixels, plus the title row, the horizontal
    // scroll bar and the frame on both sides.
    const int alto = horizontalHeader()->sizeHint().height() +
                     filasMinimas_ * verticalHeader()->defaultSectionSize() +
                     horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
    return {QTableView::minimumSizeHint().width(), alto};
}

int TTablaGasto::FilaActual() const {
    // The current index belongs to the proxy. With nothing chosen it is invalid, stays so when
    // mapped, and gives -1.
    const QModelIndex i = filtro_->mapToSource(currentIndex());
    return i.isValid() ? i.row() : -1;
}

void TTablaGasto::ElegirFila(int fila) {
    // A remembered row may no longer exist when the new table is shorter.
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    // A row the filter hides maps to an invalid index, and the selection is then left alone.
    if (const QModelIndex i = filtro_->mapFromSource(modelo_->index(fila, 0)); i.isValid())
        selectRow(i.row());
}

TCampoFiltro* TTablaGasto::CrearFiltro(const QString& que, QWidget* padre) {
    campoFiltro_ = new TCampoFiltro(que, padre);
    connect(campoFiltro_, &TCampoFiltro::Cambiado, this, &TTablaGasto::Filtrar);
    Contar();
    return campoFiltro_;
}

void TTablaGasto::Filtrar(const QString& texto) {
    const int fila = FilaActual();
    filtro_->Filtrar(texto);
    PonerAlturas();
    ElegirFila(fila);
    Contar();
}

int TTablaGasto::FilasMostradas() const {
    return filtro_->rowCount();
}

void TTablaGasto::Contar() {
    if (!campoFiltro_)
        return;
    // The blank row an empty grid keeps is no entry to count.
    if (modelo_->Tabla().SinDatos())
        campoFiltro_->PonerCuenta(0, 0);
    else
        campoFiltro_->PonerCuenta(filtro_->rowCount(), modelo_->rowCount());
}

void TTablaGasto::AjustarColumnas() {
    ajustePendiente_ = false;
    const TTabla& tabla = modelo_->Tabla();
    for (int c = 0; c < tabla.NumColumnas(); ++c)
        if (tabla.Ancho(c) > 1) {
            resizeColumnToContents(c);
            // The stored width is a floor: with 60 stored, a content width of 45 gives 60 and one
            // of 90 stays 90.
            setColumnWidth(c, std::max(tabla.Ancho(c), columnWidth(c)));
        }
}

void TTablaGasto::showEvent(QShowEvent* e) {
    QTableView::showEvent(e);
    if (ajustePendiente_)
        AjustarColumnas();
}

void TTablaGasto::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        emit Enganxar();
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

} // namespace vintara
