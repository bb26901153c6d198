/*
 * Shows a table read-only in a view that selects whole rows: Mostrar hands the table to the model,
 * sets the row heights, hides the narrow columns and raises a flag that the columns need fitting.
 * A visible view is fitted at once; otherwise showEvent does it when the view appears. The paste
 * key just emits a signal, and whoever is connected to it does the pasting.
 */
#include "expenses/gui/TTablaGasto.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <map>

#include "expenses/gui/TModeloTabla.h"

namespace vintara {

TTablaGasto::TTablaGasto(QWidget* padre) : QTableView(padre), modelo_(new TModeloTabla(this)) {
    setModel(modelo_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kAlturaMinima);
    verticalHeader()->setDefaultSectionSize(kAlturaMinima);
    setWordWrap(true);
    setMinimumHeight(130);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void TTablaGasto::Mostrar(const TTabla& tabla) {
    // Read before the model takes the new table, since a model reset clears the current index.
    const int fila = FilaActual();
    if (!modelo_->Mostrar(tabla))
        return;
    // Each row resized costs the header a walk over the rows before it: the most common
    // height becomes the default and only the other rows are set one by one.
    std::map<int, int> alturas;
    for (int r = 1; r < tabla.NumFilas(); ++r)
        ++alturas[std::max(tabla.Altura(r), kAlturaMinima)];
    // On a tie max_element keeps the first, which in a map is the smaller height: 22, 22, 40, 40
    // gives 22 and resizes the two rows of 40.
    const int comun =
        alturas.empty()
            ? kAlturaMinima
            : std::max_element(alturas.begin(), alturas.end(), [](const auto& a, const auto& b) {
                  return a.second < b.second;
              })->first;
    verticalHeader()->setDefaultSectionSize(comun);
    // Table row 0 holds the headings, so table row r is row r - 1 of the view.
    for (int r = 1; r < tabla.NumFilas(); ++r)
        if (std::max(tabla.Altura(r), kAlturaMinima) != comun)
            verticalHeader()->resizeSection(r - 1, std::max(tabla.Altura(r), kAlturaMinima));
    for (int c = 0; c < tabla.NumColumnas(); ++c)
        // A one-pixel column (the invoices' country on a line without countries) is hidden.
        setColumnHidden(c, tabla.Ancho(c) <= 1);
    ajustePendiente_ = true;
    if (isVisible())
        AjustarColumnas();
    if (fila >= 0 && fila < modelo_->rowCount())
        selectRow(fila);
}

int TTablaGasto::FilaActual() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TTablaGasto::AjustarColumnas() {
    ajustePendiente_ = false;
    const TTabla& tabla = modelo_->Tabla();
    for (int c = 0; c < tabla.NumColumnas(); ++c)
        if (tabla.Ancho(c) > 1) {
            resizeColumnToContents(c);
            // The table's width is a floor: 80 with texts that need 120 gives 120, and with texts
            // that need 50 stays 80.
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
