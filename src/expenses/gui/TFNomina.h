#pragma once
// Payroll entry ("Nòmina"): one payroll row of an expense line, with its cost per hour and
// cost presented computed by the core as the user types.
#include "expenses/LineaGasto.h"
#include "expenses/gui/TDialogoEntrada.h"

namespace vintara {

class TFNomina : public TDialogoEntrada {
    Q_OBJECT
public:
    // fila 0 adds rows; otherwise that row of the payroll list is edited.
    TFNomina(TLineaGasto& linea, int fila, std::filesystem::path raiz, QWidget* padre = nullptr);

protected:
    std::optional<TRechazo> ComprobarDespues() override;
    TeclaEnter AlPulsarEnter(const std::string& campo) const override;
    std::vector<std::string> Valores() const override;
    bool Escribir(const std::vector<std::string>& valores) override;
    void AlCambiar(const std::string& campo) override;
    void AlSalir(const std::string& campo) override;

private:
    void ComprobarDocumento();
    TLineaGasto& linea_;
};

} // namespace vintara
