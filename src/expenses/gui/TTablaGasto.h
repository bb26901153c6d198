#pragma once
// A list of invoices, payrolls or countries in the expense frame. It shows a copy of the
// line's table through a model, so a list of thousands of rows is built, shown and let go
// in no time. Rows copied from a spreadsheet are pasted into it (Ctrl+V or the main window's
// "Enganxar", which calls paste()). A filter field and the column titles narrow and sort
// what shows; the rows are still told by their stored position.
#include <QPointer>
#include <QTableView>

#include "storage/Utilidades/Rejilla.h"

namespace vintara {

class TCampoFiltro;
class TFiltroTabla;
class TModeloTabla;

class TTablaGasto : public QTableView {
    Q_OBJECT
public:
    explicit TTablaGasto(QWidget* padre = nullptr);
    Q_INVOKABLE void paste() { emit Enganxar(); }

    // Shows the table: its row heights (one line at least), its column widths as the least
    // width of columns fitted to their texts, a one-pixel column hidden. The row chosen stays.
    void Mostrar(const TTabla& tabla);
    // The data row chosen (0 for the first, in the stored order), -1 when none.
    int FilaActual() const;
    // Chooses the stored data row, when it shows.
    void ElegirFila(int fila);
    const TModeloTabla& Modelo() const { return *modelo_; }
    // The filter field over this list ("factures"); its "N de M" follows the list.
    TCampoFiltro* CrearFiltro(const QString& que, QWidget* padre);
    void Filtrar(const QString& texto);
    int FilasMostradas() const;

    static constexpr int kAlturaMinima = 22;
    // However small the window, the list keeps room for this many rows of its usual height
    // (the frame around it scrolls instead).
    void PonerFilasMinimas(int filas);
    QSize minimumSizeHint() const override;

signals:
    void Enganxar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Fitting reads the texts of up to a thousand rows per column: a list that is not on the
    // screen is fitted when it first shows.
    void AjustarColumnas();
    // The stored rows' heights, wherever the sorting and the filter put them.
    void PonerAlturas();
    void Contar();
    TModeloTabla* modelo_;
    TFiltroTabla* filtro_;
    QPointer<TCampoFiltro> campoFiltro_;
    bool ajustePendiente_ = false;
    int filasMinimas_ = 5;
};

} // namespace vintara
