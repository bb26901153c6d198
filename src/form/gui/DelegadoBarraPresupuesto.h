#pragma once
// The bar of the budget overview: how much of the approved cost is presented, drawn in the
// palette's selection colour with the percentage written over it. A presented cost above the
// approval fills the bar and is hatched, and its text says so ("▲ 112 %"), so that it is
// never told by colour alone.
#include <QStyledItemDelegate>

namespace vintara {

// The roles the bar reads from its cell: the percentage (an int; none: no bar) and whether
// the presented cost is above the approved one.
inline constexpr int RolPorcentaje = Qt::UserRole + 1;
inline constexpr int RolPorEncima = Qt::UserRole + 2;

class TDelegadoBarraPresupuesto : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};

} // namespace vintara
