#pragma once
// The report window of the configuration check: one row per test, filled while the tests
// run on a worker thread, and the report saved as HTML on request.
#include <QWidget>
#include <thread>
#include <vector>

#include "config/InformeComprobacion.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vintara {

class VentanaInforme : public QWidget {
    Q_OBJECT
public:
    VentanaInforme(TPeticionComprobacion peticion, TEntornoComprobacion entorno);
    ~VentanaInforme() override;
    void Comenzar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Anadir(const TLineaInforme& l);
    void Terminado();
    void Desar();

    TPeticionComprobacion peticion_;
    TEntornoComprobacion entorno_;
    std::vector<TLineaInforme> lineas_;
    std::thread hilo_;
    QLabel* estado_ = nullptr;
    QTableWidget* tabla_ = nullptr;
    QPushButton* desar_ = nullptr;
};

} // namespace vintara
