#include "form/gui/Autoguardado.h"

#include "storage/CopiaRecuperacion.h"
#include "storage/IdentidadDocumento.h"

namespace vintara {

TAutoguardado::TAutoguardado(QObject* padre, Ruta documento, Fuente fuente, int minutos)
    : QObject(padre), documento_(std::move(documento)), fuente_(std::move(fuente)) {
    setObjectName(QStringLiteral("Autoguardado"));
    if (minutos <= 0)
        return;
    temporizador_.setInterval(minutos * 60 * 1000);
    connect(&temporizador_, &QTimer::timeout, this, &TAutoguardado::Ahora);
    temporizador_.start();
}

void TAutoguardado::Ahora() {
    try {
        const auto xml = fuente_();
        if (!xml || *xml == ultima_)
            return;
        // The window holds the document's lock: the file is the version its changes are on.
        const std::filesystem::path f = documento_();
        GuardarRecuperacion(f, *xml, IdentidadEnFichero(f));
        ultima_ = *xml;
    } catch (const std::exception&) {
        // A copy that cannot be written now is tried again at the next tick; the document
        // itself is untouched either way.
    }
}

void TAutoguardado::Olvidar() {
    try {
        BorrarRecuperacion(documento_());
    } catch (const std::exception&) {
    }
    ultima_.clear();
}

} // namespace vintara
