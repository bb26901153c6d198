#pragma once
// Country entry ("País"): the units and documentation presented for one country of a line.
#include "expenses/gui/TDialogoFila.h"

namespace vintara {

class TFEntradaPais : public TDialogoFila {
    Q_OBJECT
public:
    TFEntradaPais(TLineaGasto& linea, int fila, std::filesystem::path raiz,
                  QWidget* padre = nullptr);

protected:
    std::optional<TRechazo> ComprobarDespues() override;
    TeclaEnter AlPulsarEnter(const std::string& campo) const override;
    // A country's row comes with the line: it is only ever edited.
    bool Escribir(const std::vector<std::string>& valores) override;
};

} // namespace vintara
