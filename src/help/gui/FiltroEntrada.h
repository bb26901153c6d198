#pragma once
// While the UI waits for work that has no window yet, the user's clicks and keys are dropped
// rather than queued: nothing the user did during the wait fires once it is over. Installed
// on the application while it lives.
#include <QObject>

namespace vintara {

class TFiltroEntrada : public QObject {
public:
    TFiltroEntrada();
    ~TFiltroEntrada() override;
    void Retirar(); // input flows again (the wait's window is up)

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool instalado_ = true;
};

} // namespace vintara
