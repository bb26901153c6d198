#pragma once
// The connection window: runs one exchange with the agency's server on a worker thread while
// the window shows the state, the elapsed time and the bytes sent and received, and "Sortir"
// (or Escape) cancels it. The UI thread only waits in an event loop, so every window keeps
// repainting and timers keep ticking.
#include <QDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "server/ThttpRTC.h"
#include "server/tfConexion.h"

class QLabel;
class QPushButton;

namespace vintara {

class TBarraMovil;

class TFSocket : public QDialog {
    Q_OBJECT
public:
    enum class Modo {
        Visible,    // modal from the start
        Silenciosa, // hidden; shown modal only when the exchange lasts
        Acompanante // shown at once beside a dialog that stays usable (its own cancel)
    };
    // A silent exchange that has not ended after this long shows the window.
    static constexpr int kRetardoSilenciosaMs = 400;

    // The record is the caller's and must outlive the window; the token, when given, lets
    // the caller cancel too.
    TFSocket(tfConexion& conexion, QWidget* padre = nullptr,
             std::shared_ptr<TCancelacion> cancelacion = nullptr);
    ~TFSocket() override; // a running exchange is cancelled and waited for

    // Runs one exchange in the given way and returns once it has ended and the window is
    // gone. The record holds the result as the server operations read it.
    static void Ejecutar(tfConexion& conexion, QWidget* padre, Modo modo,
                         std::shared_ptr<TCancelacion> cancelacion = nullptr);

    void Conectar(); // "Connectar": runs the exchange (again)
    void Cancelar(); // "Sortir"
    bool Ejecutando() const { return trabajador_.joinable(); }
    bool Cancelado() const { return cancelado_; }

    QLabel* Lmensaje() const { return mensaje_; }
    QLabel* Ltiempo() const { return tiempo_; }
    QLabel* Lenviados() const { return enviados_; }
    QLabel* Lrecibidos() const { return recibidos_; }
    QPushButton* BAceptar() const { return conectar_; }
    QPushButton* BCancelar() const { return sortir_; }

    // Every window created from now on is handed here before it runs (tests look at it).
    static void PonerObservador(std::function<void(TFSocket&)> observador);

signals:
    void Terminada(); // one exchange ended, with or without an answer

public slots:
    void reject() override; // Escape and the close box cancel

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    class Sumidero;
    void AlTerminar();
    void Refrescar();
    void MostrarTiempo();

    tfConexion& conexion_;
    std::shared_ptr<TCancelacion> cancelacion_;
    std::unique_ptr<Sumidero> sumidero_;
    std::thread trabajador_;
    std::atomic<bool> terminado_{false};
    bool cancelado_ = false;
    bool arrancarAlMostrar_ = true;
    std::chrono::steady_clock::time_point inicio_;
    std::uint64_t enviadosVistos_ = 0, recibidosVistos_ = 0;

    QLabel* mensaje_;
    QLabel* tiempo_;
    QLabel* enviados_;
    QLabel* recibidos_;
    QPushButton* conectar_;
    QPushButton* sortir_;
    TBarraMovil* barra_;
    QTimer timer1_;   // the clock, once a second
    QTimer timer2_;   // closes the window after the end
    QTimer refresco_; // hands the worker's byte counts to the labels
};

} // namespace vintara
