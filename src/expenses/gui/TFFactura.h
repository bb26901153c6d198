#pragma once
// Invoice entry ("Factura"): one invoice row of an expense line; on a line detailed by
// country the country is chosen among the line's countries.
#include "expenses/gui/TDialogoFila.h"

namespace vintara {

class TFFactura : public TDialogoFila {
    Q_OBJECT
public:
    // fila 0 adds rows; otherwise that row of the invoice list is edited.
    TFFactura(TLineaGasto& linea, int fila, std::filesystem::path raiz, QWidget* padre = nullptr);
    // The country button: opens the picker over the line's countries.
    void ElegirPais();

protected:
    std::optional<TRechazo> ComprobarAntes() override;
    std::optional<TRechazo> ComprobarDespues() override;
    void AlCambiar(const std::string& campo) override;
    void AlSalir(const std::string& campo) override;
};

} // namespace vintara
