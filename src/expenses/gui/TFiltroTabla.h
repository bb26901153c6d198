#pragma once
// What a list shows of its model: the rows any of whose cells hold the filter text, in the
// order of the column the user sorted by (or the stored order). Rows are always told by
// their stored position, so that editing or removing under a filter hits the right one.
#include <QSortFilterProxyModel>
#include <string>

namespace vintara {

class TFiltroTabla : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void Filtrar(const QString& texto);

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    std::string filtro_;
};

} // namespace vintara
