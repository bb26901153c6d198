#pragma once
// The PDF viewer warning shown before printing when the desktop has no PDF viewer (or an
// old one): "Seguir" goes on (or back to the form when there is no viewer), "Actualitzar"
// opens the printing configuration, from which a viewer can be installed.
#include <QDialog>
#include <functional>

#include "config/DetectarAcrobat.h"
#include "operations/ImprimirSolicitud.h"

class QLabel;
class QPushButton;

namespace vintara {

class TFAcrobat : public QDialog {
    Q_OBJECT
public:
    enum Resultado { Seguir = QDialog::Accepted, Actualizar = 3 };
    TFAcrobat(const QString& texto, QWidget* padre = nullptr);
    QPushButton* BotonSeguir() const { return seguir_; }
    QPushButton* BotonActualizar() const { return actualizar_; }
    QLabel* Texto() const { return texto_; }

private:
    QLabel* texto_;
    QPushButton* seguir_;
    QPushButton* actualizar_;
};

// Detects the viewer, shows the warning when there is reason to, and answers the viewer with
// the user's decision. configurar: shows the printing configuration ("Actualitzar").
TAvisoVisor AvisoAcrobat(QWidget* padre, const TSistema& sistema,
                         const std::function<void()>& configurar);

} // namespace vintara
