#pragma once
// The moving bar, driven by a timer of the UI thread at the bar's frame period.
#include <QTimer>
#include <QWidget>
#include <memory>

#include "help/BarraMovil.h"

namespace vintara {

class TBarraMovil : public QWidget {
    Q_OBJECT
public:
    explicit TBarraMovil(QWidget* padre = nullptr);
    void Iniciar();
    void Detener();
    bool Activa() const { return timer_.isActive(); }
    const TEstadoBarraMovil* Estado() const { return estado_.get(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTimer timer_;
    std::unique_ptr<TEstadoBarraMovil> estado_;
};

} // namespace vintara
