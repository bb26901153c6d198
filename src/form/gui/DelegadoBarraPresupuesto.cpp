#include "form/gui/DelegadoBarraPresupuesto.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace vintara {

void TDelegadoBarraPresupuesto::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                                      const QModelIndex& indice) const {
    const QVariant porcentaje = indice.data(RolPorcentaje);
    if (!porcentaje.isValid()) {
        QStyledItemDelegate::paint(pintor, opcion, indice);
        return;
    }
    // The cell's background and selection as the style draws them, without its text.
    QStyleOptionViewItem fondo = opcion;
    initStyleOption(&fondo, indice);
    fondo.text.clear();
    const QWidget* w = opcion.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, pintor, w);

    const QPalette& pal = opcion.palette;
    const bool encima = indice.data(RolPorEncima).toBool();
    const QRect barra = opcion.rect.adjusted(3, 3, -3, -3);
    const int valor = std::max(porcentaje.toInt(), 0);
    const int lleno = barra.width() * std::min(valor, 100) / 100;
    const QRect parte(barra.left(), barra.top(), lleno, barra.height());
    pintor->save();
    pintor->setPen(pal.color(QPalette::Mid));
    pintor->setBrush(pal.brush(QPalette::Base));
    pintor->drawRect(barra.adjusted(0, 0, -1, -1));
    pintor->fillRect(parte, pal.brush(QPalette::Highlight));
    if (encima) {
        // Over the approval the bar stands for the presented cost: the approved share solid,
        // the excess hatched (all of it when nothing was approved).
        const int aprobado = valor > 100 ? barra.width() * 100 / valor : 0;
        QColor trama = pal.color(QPalette::HighlightedText);
        trama.setAlpha(110);
        pintor->fillRect(
            QRect(barra.left() + aprobado, barra.top(), barra.width() - aprobado, barra.height()),
            QBrush(trama, Qt::BDiagPattern));
    }
    // The text reads in both halves: the selection's text colour over the filled part.
    const QString texto = indice.data(Qt::DisplayRole).toString();
    pintor->setFont(opcion.font);
    pintor->setClipRect(parte);
    pintor->setPen(pal.color(QPalette::HighlightedText));
    pintor->drawText(barra, Qt::AlignCenter, texto);
    pintor->setClipRect(
        QRect(parte.right() + 1, barra.top(), barra.width() - lleno, barra.height()));
    pintor->setPen(pal.color(QPalette::Text));
    pintor->drawText(barra, Qt::AlignCenter, texto);
    pintor->restore();
}

QSize TDelegadoBarraPresupuesto::sizeHint(const QStyleOptionViewItem& opcion,
                                          const QModelIndex& indice) const {
    QSize s = QStyledItemDelegate::sizeHint(opcion, indice);
    s.setWidth(std::max(s.width(), 140));
    return s;
}

} // namespace vintara
