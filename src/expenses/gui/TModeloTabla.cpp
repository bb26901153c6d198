/*
 * Serves a held table to Qt views: Mostrar swaps it inside a model reset, and the read methods
 * shift view rows by one to step over the title row.
 */
#include "expenses/gui/TModeloTabla.h"

#include "shell/gui/Avisos.h"

namespace vintara {

bool TModeloTabla::Mostrar(const TTabla& tabla) {
    // The stamp follows cells and widths; heights are compared apart.
    if (mostrada_ && tabla.Version() == version_ && tabla.Alturas() == tabla_.Alturas())
        return false;
    beginResetModel();
    tabla_ = tabla;
    version_ = tabla.Version();
    // Without this flag, a first table stamped 0 could match the initial version_ and be skipped.
    mostrada_ = true;
    endResetModel();
    return true;
}

int TModeloTabla::rowCount(const QModelIndex& padre) const {
    // Five table rows give 4; the max keeps an empty table from giving -1. Cells have no children,
    // hence 0.
    return padre.isValid() ? 0 : std::max(tabla_.NumFilas() - 1, 0);
}

int TModeloTabla::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : tabla_.NumColumnas();
}

QVariant TModeloTabla::data(const QModelIndex& indice, int rol) const {
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    return QTexto(tabla_.Celda(indice.row() + 1, indice.column()));
}

QVariant TModeloTabla::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole)
        return {};
    // Section 0 is labelled 1, the same table row data() reads for it.
    if (orientacion == Qt::Vertical)
        return seccion + 1;
    return QTexto(tabla_.Celda(0, seccion));
}

Qt::ItemFlags TModeloTabla::flags(const QModelIndex& indice) const {
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace vintara
