#include "server/gui/EjecutorVentana.h"

#include <QApplication>
#include <QPointer>

#include "server/gui/TFSocket.h"

namespace vintara {

EjecutorConexion EjecutorVentana(QWidget* padre, std::shared_ptr<TCancelacion> cancelacion) {
    QPointer<QWidget> p(padre);
    return [p, cancelacion](tfConexion& c, bool visible) {
        QWidget* duenio = p && p->isVisible() ? p->window() : nullptr;
        if (QWidget* modal = QApplication::activeModalWidget())
            duenio = modal; // above whatever dialog is up, or it would be hidden behind it
        if (!duenio)
            duenio = QApplication::activeWindow();
        TFSocket::Ejecutar(
            c, duenio, visible ? TFSocket::Modo::Visible : TFSocket::Modo::Silenciosa, cancelacion);
    };
}

} // namespace vintara
