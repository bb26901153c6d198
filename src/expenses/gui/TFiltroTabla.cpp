/*
 * Filters rows by a folded search text kept in filtro_ and sorts them with CompararCeldas; Filtrar
 * sets the text, and the base class then calls filterAcceptsRow and lessThan.
 */
#include "expenses/gui/TFiltroTabla.h"

#include "model/OrdenCeldas.h"

namespace vintara {

void TFiltroTabla::Filtrar(const QString& texto) {
    std::string plegado = PlegarFiltro(texto.toStdString());
    // Typing that folds to the same text leaves the rows as they are and saves a pass over the
    // model.
    if (plegado == filtro_)
        return;
    filtro_ = std::move(plegado);
    invalidateRowsFilter();
}

bool TFiltroTabla::filterAcceptsRow(int fila, const QModelIndex& padre) const {
    if (filtro_.empty())
        return true;
    const QAbstractItemModel* m = sourceModel();
    for (int c = 0; c < m->columnCount(padre); ++c)
        if (CeldaContiene(m->index(fila, c, padre).data().toString().toStdString(), filtro_))
            return true;
    return false;
}

bool TFiltroTabla::lessThan(const QModelIndex& a, const QModelIndex& b) const {
    const int c =
        CompararCeldas(a.data().toString().toStdString(), b.data().toString().toStdString());
    // Equal cells keep their stored order.
    return c != 0 ? c < 0 : a.row() < b.row();
}

} // namespace vintara
