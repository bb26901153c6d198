#include "shell/gui/FilasFluidas.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace vintara {

TFilasFluidas::TFilasFluidas(QWidget* padre) : QLayout(padre) {}

TFilasFluidas::~TFilasFluidas() {
    while (QLayoutItem* i = takeAt(0))
        delete i;
}

void TFilasFluidas::addItem(QLayoutItem* item) {
    items_.append(item);
}

int TFilasFluidas::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* TFilasFluidas::itemAt(int i) const {
    return i >= 0 && i < items_.size() ? items_.at(i) : nullptr;
}

QLayoutItem* TFilasFluidas::takeAt(int i) {
    return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr;
}

Qt::Orientations TFilasFluidas::expandingDirections() const {
    return {};
}

bool TFilasFluidas::hasHeightForWidth() const {
    return true;
}

int TFilasFluidas::heightForWidth(int ancho) const {
    return Disponer(QRect(0, 0, ancho, 0), false);
}

QSize TFilasFluidas::minimumSize() const {
    // As narrow as the widest item: anything wider wraps.
    QSize s;
    for (const QLayoutItem* i : items_)
        if (!i->isEmpty())
            s = s.expandedTo(i->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TFilasFluidas::sizeHint() const {
    // Everything on one row when there is room for it.
    int ancho = 0, alto = 0, visibles = 0;
    for (const QLayoutItem* i : items_) {
        if (i->isEmpty())
            continue;
        ancho += i->sizeHint().width();
        alto = std::max(alto, i->sizeHint().height());
        ++visibles;
    }
    const int h = spacing() < 0 ? 6 : spacing();
    const QMargins m = contentsMargins();
    return {ancho + h * std::max(visibles - 1, 0) + m.left() + m.right(),
            alto + m.top() + m.bottom()};
}

void TFilasFluidas::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    Disponer(r, true);
}

int TFilasFluidas::Disponer(const QRect& r, bool colocar) const {
    const QMargins m = contentsMargins();
    const QRect area = r.marginsRemoved(m);
    const int hueco = spacing() < 0 ? 6 : spacing();
    // Items of one row share its height; a row is placed once it is complete.
    QList<QLayoutItem*> fila;
    int x = area.x(), y = area.y(), altoFila = 0;
    // The last row keeps its items' own widths, as the last line of justified text.
    auto cerrarFila = [&](bool ultima) {
        if (colocar && !fila.isEmpty()) {
            // What the row leaves over goes to the items that can grow (the fields), so the
            // rows end together at the right.
            int usado = hueco * (static_cast<int>(fila.size()) - 1), crecen = 0;
            for (QLayoutItem* i : fila) {
                usado += std::min(i->sizeHint().width(), area.width());
                crecen += (i->expandingDirections() & Qt::Horizontal) ? 1 : 0;
            }
            int sobra = std::max(area.width() - usado, 0);
            int xi = area.x();
            for (QLayoutItem* i : fila) {
                int ancho = std::min(i->sizeHint().width(), area.width());
                if (!ultima && crecen > 0 && (i->expandingDirections() & Qt::Horizontal)) {
                    const int extra = sobra / crecen--;
                    ancho += extra;
                    sobra -= extra;
                }
                i->setGeometry(QRect(QPoint(xi, y), QSize(ancho, altoFila)));
                xi += ancho + hueco;
            }
        }
        fila.clear();
    };
    for (QLayoutItem* i : items_) {
        if (i->isEmpty())
            continue;
        const QSize s = i->sizeHint();
        const int ancho = std::min(s.width(), area.width());
        if (!fila.isEmpty() && x + ancho > area.right() + 1) {
            cerrarFila(false);
            y += altoFila + hueco;
            x = area.x();
            altoFila = 0;
        }
        fila.append(i);
        x += ancho + hueco;
        altoFila = std::max(altoFila, s.height());
    }
    cerrarFila(true);
    return y + altoFila - r.y() + m.bottom();
}

} // namespace vintara
