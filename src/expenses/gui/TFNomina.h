#pragma once
// Payroll entry ("Nòmina"): one payroll row of an expense line, with its cost per hour and
// cost presented computed by the core as the user types.
#include "expenses/gui/TDialogoFila.h"

namespace vintara {

class TFNomina : public TDialogoFila {
    Q_OBJECT
public:
    // fila 0 adds rows; otherwise that row of the payroll list is edited.
    TFNomina(TLineaGasto& linea, int fila, std::filesystem::path raiz, QWidget* padre = nullptr);

protected:
    std::optional<TRechazo> ComprobarDespues() override;
    TeclaEnter AlPulsarEnter(const std::string& campo) const override;
    void AlCambiar(const std::string& campo) override;
};

} // namespace vintara
