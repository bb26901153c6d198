#pragma once
// The recovery copy of a document window: written a few seconds after the last change (and
// at the latest every few minutes, the setting), only when the window holds changes that
// differ from the last copy, never over the document, encrypted and written off the window's
// thread, and never letting a failure out of a timer's event.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace vintara {

class TAutoguardado : public QObject {
    Q_OBJECT
public:
    using Fuente = std::function<std::optional<std::string>()>; // nothing: no unsaved changes
    using Ruta = std::function<std::filesystem::path()>;        // the document, after renames
    using Version = std::function<std::uint64_t()>; // grows with every change; cheap to ask
    // minutos 0: never. Without version only the periodic copy is written.
    TAutoguardado(QObject* padre, Ruta documento, Fuente fuente, int minutos, Version version = {});
    ~TAutoguardado() override;

    // Writes the copy now, and waits for it, when there is something new to keep.
    void Ahora();
    // After a clean save or close: the copy goes (one being written is waited for first),
    // and the next one is written afresh.
    void Olvidar();

    // How long after the last change the copy is written.
    static constexpr int kRetardoMs = 3000;

private:
    // Takes the window's state on its thread and hands the writing to another.
    void Escribir(bool esperar);
    void Esperar();

    Ruta documento_;
    Fuente fuente_;
    Version version_;
    QTimer temporizador_, sondeo_, retardo_;
    std::string ultima_;
    std::uint64_t vista_ = 0;
    std::future<bool> enCurso_; // true once written
};

} // namespace vintara
