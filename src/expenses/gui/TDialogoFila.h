#pragma once
// An entry dialog over one row of a list of an expense line (invoices, payrolls, countries):
// each column of the list is the field or drop-down of its name, shown from the row being
// edited and written back to it, or added as a new row in add mode.
#include <span>

#include "expenses/EdicionListas.h"
#include "expenses/gui/TDialogoEntrada.h"

namespace vintara {

class TLineaGasto;

class TDialogoFila : public TDialogoEntrada {
    Q_OBJECT
public:
    // columnas: the field names in the list's column order, for as long as the dialog lives.
    TDialogoFila(const QString& titulo, const QString& grupo, std::vector<TCampoEntrada> campos,
                 TLineaGasto& linea, ListaGasto lista, std::span<const char* const> columnas,
                 int fila, std::filesystem::path raiz, QWidget* padre);

protected:
    // Shows the row being edited: called once every field and drop-down exists.
    void CargarFila();
    std::vector<std::string> Valores() const override;
    bool Escribir(const std::vector<std::string>& valores) override;

    TLineaGasto& linea_;

private:
    ListaGasto lista_;
    std::span<const char* const> columnas_;
};

} // namespace vintara
