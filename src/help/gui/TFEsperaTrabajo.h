#pragma once
// Work too long for the UI thread (reading a large document) runs on a worker while the UI
// keeps its event loop, so every window repaints. Nothing shows while it is quick; after
// kRetardoMs a modal wait window names what is being done and offers "Cancel·lar", which
// leaves everything as it was: the work's result is dropped when the worker ends.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace vintara {

class TBarraMovil;

class TFEsperaTrabajo : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRetardoMs = 300;

    explicit TFEsperaTrabajo(const QString& texto, QWidget* padre = nullptr);
    QLabel* Texto() const { return texto_; }
    QPushButton* BCancelar() const { return cancelar_; }

    // Every wait window is handed here when it is shown (tests look at it).
    static void PonerObservador(std::function<void(TFEsperaTrabajo&)> observador);
    // Run on the worker before its work (tests hold a work that real data no longer make
    // long enough to show the window).
    static void PonerAntesDelTrabajo(std::function<void()> antes);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* texto_;
    QPushButton* cancelar_;
    TBarraMovil* barra_;
};

// Runs trabajo on a worker thread and waits for it as described above. False when the user
// cancelled. A failure of the work comes back on this thread as ErrorVintara with a message
// for the user (the work's own ErrorVintara text, or one of the catalogue's). retardoMs: 0
// shows the window at once (a second step of work whose first step already showed it).
bool EsperarTrabajo(QWidget* padre, const QString& texto, std::function<void()> trabajo,
                    int retardoMs = TFEsperaTrabajo::kRetardoMs);

// The same for work with a result: nothing when the user cancelled.
template <typename T>
std::optional<T> EjecutarConEspera(QWidget* padre, const QString& texto, std::function<T()> trabajo,
                                   int retardoMs = TFEsperaTrabajo::kRetardoMs) {
    auto resultado = std::make_shared<std::optional<T>>();
    auto envoltura = [resultado, trabajo = std::move(trabajo)] { resultado->emplace(trabajo()); };
    if (!EsperarTrabajo(padre, texto, std::move(envoltura), retardoMs))
        return std::nullopt;
    return std::move(*resultado);
}

} // namespace vintara
