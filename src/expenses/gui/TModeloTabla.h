#pragma once
// A TTabla as a view shows it: row 0 gives the column titles, the other rows are the rows.
// Cells become text only when the view paints them, so a list of thousands of rows costs its
// view nothing until it is seen. The model keeps its own copy: the line it came from may be
// built again elsewhere while the view is still on the screen.
#include <QAbstractTableModel>
#include <cstdint>

#include "storage/Utilidades/Rejilla.h"

namespace vintara {

class TModeloTabla : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows `tabla` from now on. False when it holds what is shown already (the view is then
    // left as it is, selection and scrolling included).
    bool Mostrar(const TTabla& tabla);
    const TTabla& Tabla() const { return tabla_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    TTabla tabla_;
    std::uint64_t version_ = 0;
    bool mostrada_ = false;
};

} // namespace vintara
