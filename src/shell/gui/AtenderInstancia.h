#pragma once
// What later starts on the workspace hand over: the main window comes forward, and each
// document opens as one named on the command line. A question open at that moment is left
// to be answered first; the control panel of the start-up gives way to the document.
#include <QObject>
#include <deque>
#include <filesystem>
#include <optional>

namespace vintara {

class TFPrincipal;

class TAtenderInstancia : public QObject {
public:
    explicit TAtenderInstancia(TFPrincipal& principal);
    void Atender(const std::optional<std::filesystem::path>& documento);

private:
    void AbrirPendientes();
    TFPrincipal& principal_;
    std::deque<std::filesystem::path> pendientes_;
    bool esperando_ = false;
    bool abriendo_ = false;
};

} // namespace vintara
