#pragma once
// Country entry ("País"): the units and documentation presented for one country of a line.
#include "expenses/LineaGasto.h"
#include "expenses/gui/TDialogoEntrada.h"

namespace vintara {

class TFEntradaPais : public TDialogoEntrada {
    Q_OBJECT
public:
    TFEntradaPais(TLineaGasto& linea, int fila, std::filesystem::path raiz,
                  QWidget* padre = nullptr);

protected:
    std::optional<TRechazo> ComprobarDespues() override;
    TeclaEnter AlPulsarEnter(const std::string& campo) const override;
    std::vector<std::string> Valores() const override;
    bool Escribir(const std::vector<std::string>& valores) override;

private:
    TLineaGasto& linea_;
};

} // namespace vintara
