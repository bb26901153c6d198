#pragma once
// The recovery copy of a document window, written on a timer: only when the window holds
// changes that differ from the last copy, never over the document, and never letting a
// failure out of the timer's event.
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vintara {

class TAutoguardado : public QObject {
    Q_OBJECT
public:
    using Fuente = std::function<std::optional<std::string>()>; // nothing: no unsaved changes
    using Ruta = std::function<std::filesystem::path()>;        // the document, after renames
    // minutos 0: never.
    TAutoguardado(QObject* padre, Ruta documento, Fuente fuente, int minutos);

    // Writes the copy now when there is something new to keep (the timer's work).
    void Ahora();
    // After a clean save or close: the copy goes, and the next one is written afresh.
    void Olvidar();

private:
    Ruta documento_;
    Fuente fuente_;
    QTimer temporizador_;
    std::string ultima_;
};

} // namespace vintara
