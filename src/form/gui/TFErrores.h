#pragma once
// The error list window ("Errors"): one wrapped column of the entries that validation found;
// a double click takes the user to the field, loading the right participant first.
#include <QWidget>
#include <functional>

#include "form/ErroresValidacion.h"
#include "shell/gui/TVentanaDocumento.h"

class QTableWidget;

namespace vintara {

class TFPrincipal;

class TFErrores : public QWidget, public TVentanaErrores {
    Q_OBJECT
public:
    explicit TFErrores(TFPrincipal& principal, QWidget* padre = nullptr);

    QWidget* Widget() override { return this; }
    void PonerIdioma(const std::string& idioma) override { lista_.FijarIdioma(idioma); }
    void Vaciar() override;
    int Entradas() const override;
    void Imprimir() override;

    // The entries validation adds to; Mostrar() shows them.
    TListaErrores& Lista() { return lista_; }
    void Mostrar();
    // The table of the entries, built the first time it is asked for or shown.
    QTableWidget* Tabla();
    // What a double click on row `fila` does (also callable by tests).
    void IrAError(int fila);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void AjustarFilas();
    TFPrincipal& principal_;
    TListaErrores lista_;
    QTableWidget* tabla_ = nullptr;
};

} // namespace vintara
