/*
 * Holds a job back until a widget has painted or a second has gone by. A child object of the
 * widget watches its events, and both routes end in Ejecutar, which runs the job at most once.
 */
#include "shell/gui/TrasPintar.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vintara {
namespace {

class TTrasPintar : public QObject {
public:
    TTrasPintar(QWidget* w, std::function<void()> trabajo)
        : QObject(w), w_(w), trabajo_(std::move(trabajo)) {
        w->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { Ejecutar(); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_ && e->type() == QEvent::Paint) {
            w_->removeEventFilter(this);
            // After the painting has reached the screen, not inside it.
            QTimer::singleShot(0, this, [this] { Ejecutar(); });
        }
        return false;
    }

private:
    void Ejecutar() {
        if (!trabajo_)
            return;
        // Moved to a local first: the other timer then finds trabajo_ empty, and the job may
        // destroy the widget, and this object with it.
        auto t = std::move(trabajo_);
        trabajo_ = nullptr;
        deleteLater();
        t();
    }

    QPointer<QWidget> w_;
    std::function<void()> trabajo_;
};

} // namespace

void TrasPrimeraPintura(QWidget* w, std::function<void()> trabajo) {
    new TTrasPintar(w, std::move(trabajo));
}

} // namespace vintara
