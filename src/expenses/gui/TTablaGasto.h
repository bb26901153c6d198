#pragma once
// A list of invoices, payrolls or countries in the expense frame. It shows a copy of the
// line's table through a model, so a list of thousands of rows is built, shown and let go
// in no time. Rows copied from a spreadsheet are pasted into it (Ctrl+V or the main window's
// "Enganxar", which calls paste()).
#include <QTableView>

#include "storage/Utilidades/Rejilla.h"

namespace vintara {

class TModeloTabla;

class TTablaGasto : public QTableView {
    Q_OBJECT
public:
    explicit TTablaGasto(QWidget* padre = nullptr);
    Q_INVOKABLE void paste() { emit Enganxar(); }

    // Shows the table: its row heights (one line at least), its column widths as the least
    // width of columns fitted to their texts, a one-pixel column hidden. The row chosen stays.
    void Mostrar(const TTabla& tabla);
    // The data row chosen (0 for the first), -1 when none.
    int FilaActual() const;
    const TModeloTabla& Modelo() const { return *modelo_; }

    static constexpr int kAlturaMinima = 22;

signals:
    void Enganxar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Fitting reads the texts of up to a thousand rows per column: a list that is not on the
    // screen is fitted when it first shows.
    void AjustarColumnas();
    TModeloTabla* modelo_;
    bool ajustePendiente_ = false;
};

} // namespace vintara
