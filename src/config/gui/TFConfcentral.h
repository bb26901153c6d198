#pragma once
// The configuration panel: checks the configuration with the outside checking tool and
// opens the internet and printing settings.
#include <QDialog>
#include <filesystem>
#include <functional>

#include "storage/EspacioTrabajo.h"

class QPushButton;

namespace vintara {

class TFConfcentral : public QDialog {
    Q_OBJECT
public:
    explicit TFConfcentral(EspacioTrabajo espacio, QWidget* padre = nullptr);

    QPushButton* Bcomprovar() const { return comprovar_; }
    QPushButton* BConfInt() const { return confInt_; }
    QPushButton* BConfImp() const { return confImp_; }
    QPushButton* BCancelar() const { return cancelar_; }

    // The checking tool (ProgramaComprobacion unless a test gives another).
    void PonerPrograma(std::filesystem::path programa) { programa_ = std::move(programa); }
    // "Comprovar configuració": writes check.xml, runs the tool and waits for it with the
    // panel disabled and the window alive; any failure is shown as "Error:" and its reason.
    void Comprobar();
    bool Comprobando() const { return comprobando_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    EspacioTrabajo espacio_;
    std::filesystem::path programa_;
    bool comprobando_ = false;
    QPushButton* comprovar_;
    QPushButton* confInt_;
    QPushButton* confImp_;
    QPushButton* cancelar_;
};

} // namespace vintara
