#include "form/gui/VolcarTabla.h"

#include <algorithm>

#include <QTableWidget>

#include "shell/gui/Avisos.h"
#include "storage/Utilidades/Rejilla.h"

namespace vintara {

void VolcarTabla(QTableWidget* t, const TTabla& tabla) {
    if (!t)
        return;
    const QSignalBlocker b(t);
    const int columnas = tabla.NumColumnas();
    t->setColumnCount(columnas);
    QStringList cabecera;
    for (int c = 0; c < columnas; ++c)
        cabecera << QTexto(tabla.Celda(0, c));
    t->setHorizontalHeaderLabels(cabecera);
    t->setRowCount(tabla.NumFilas() - 1);
    for (int r = 1; r < tabla.NumFilas(); ++r) {
        for (int c = 0; c < columnas; ++c) {
            // A hidden column shows nothing: its texts (the participants' kept documents,
            // megabytes each) stay in the model.
            auto* item =
                new QTableWidgetItem(tabla.Ancho(c) == 0 ? QString() : QTexto(tabla.Celda(r, c)));
            t->setItem(r - 1, c, item);
        }
        t->setRowHeight(r - 1, std::max(tabla.Altura(r), 22));
    }
    for (int c = 0; c < columnas; ++c) {
        t->setColumnHidden(c, tabla.Ancho(c) == 0);
        // The widths are those of the original grid; this toolkit's fonts may need more.
        if (tabla.Ancho(c) > 0) {
            t->resizeColumnToContents(c);
            t->setColumnWidth(c, std::max(tabla.Ancho(c), t->columnWidth(c)));
        }
    }
}

} // namespace vintara
