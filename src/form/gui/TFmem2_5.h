#pragma once
// The aid dialog of the other-aids tables: one aid of a declaration, written into the grid
// it was opened on; adding stays open for the next aid.
#include "expenses/gui/TDialogoEntrada.h"
#include "form/OtrasAyudas.h"

namespace vintara {

class TFmem2_5 : public TDialogoEntrada {
    Q_OBJECT
public:
    TFmem2_5(TDialogoAyuda dialogo, std::filesystem::path raiz, QWidget* padre = nullptr);
    // Removes the row prepared for the next aid when the dialog ends.
    ~TFmem2_5() override;

protected:
    std::optional<TRechazo> ComprobarDespues() override;
    TeclaEnter AlPulsarEnter(const std::string& campo) const override;
    std::vector<std::string> Valores() const override;
    bool Escribir(const std::vector<std::string>& valores) override;

private:
    TValoresAyuda Leidos() const;
    TDialogoAyuda dialogo_;
};

} // namespace vintara
