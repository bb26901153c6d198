/*
 * Discards mouse, wheel, key and shortcut events of the whole application by returning true from a
 * filter on qApp, from construction until Retirar() or destruction. The application object must
 * therefore exist first.
 */
#include "help/gui/FiltroEntrada.h"

#include <QApplication>
#include <QEvent>

namespace vintara {

TFiltroEntrada::TFiltroEntrada() {
    qApp->installEventFilter(this);
}

TFiltroEntrada::~TFiltroEntrada() {
    Retirar();
}

void TFiltroEntrada::Retirar() {
    if (instalado_)
        qApp->removeEventFilter(this);
    instalado_ = false;
}

bool TFiltroEntrada::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::Close:
        // Only closes requested by the window system are refused; a close() called by the program
        // still passes.
        if (e->spontaneous()) {
            e->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

} // namespace vintara
