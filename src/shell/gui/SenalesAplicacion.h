#pragma once
// SIGINT, SIGTERM and SIGHUP in the desktop application. The handler only writes the
// signal's number into a socket pair; the UI thread reads it through a notifier, asks the
// running waits to stop (outside programs and server exchanges end through their failure
// paths, so their private folders go) and leaves the event loop. Nothing is saved: the
// caller keeps each window's unsaved changes in its recovery copy, lets the windows go (their
// locks with them) and ends by the same signal. A second signal ends the process at once.
#include <QObject>

class QSocketNotifier;

namespace vintara {

class TFPrincipal;

class TSenalesAplicacion : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (one object per process, created after the QApplication).
    explicit TSenalesAplicacion(QObject* padre = nullptr);
    ~TSenalesAplicacion() override;

    // The signal that ended the run; 0 while none came.
    int Recibida() const { return recibida_; }

signals:
    void Senal(int senal);

private:
    void Leer();

    QSocketNotifier* notificador_ = nullptr;
    int recibida_ = 0;
};

// After the event loop ended by a signal: every document window keeps its unsaved changes in
// its recovery copy (never in the document). The windows then go with the main window,
// without the questions of a close, releasing their locks.
void AbandonarVentanas(TFPrincipal& principal);

// Ends the process by that signal with its default action, as whoever sent it expects.
[[noreturn]] void TerminarConSenal(int senal);

} // namespace vintara
