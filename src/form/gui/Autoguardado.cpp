#include "form/gui/Autoguardado.h"

#include <chrono>

#include "storage/CopiaRecuperacion.h"
#include "storage/IdentidadDocumento.h"

namespace vintara {

TAutoguardado::TAutoguardado(QObject* padre, Ruta documento, Fuente fuente, int minutos,
                             Version version)
    : QObject(padre), documento_(std::move(documento)), fuente_(std::move(fuente)),
      version_(std::move(version)) {
    setObjectName(QStringLiteral("Autoguardado"));
    if (minutos <= 0)
        return;
    temporizador_.setInterval(minutos * 60 * 1000);
    connect(&temporizador_, &QTimer::timeout, this, [this] { Escribir(false); });
    temporizador_.start();
    if (!version_)
        return;
    // A change restarts the wait: the copy follows the last of a burst of typing, and the
    // periodic one bounds how long a steady stream of changes can put it off.
    vista_ = version_();
    retardo_.setSingleShot(true);
    retardo_.setInterval(kRetardoMs);
    connect(&retardo_, &QTimer::timeout, this, [this] { Escribir(false); });
    sondeo_.setInterval(500);
    connect(&sondeo_, &QTimer::timeout, this, [this] {
        try {
            if (const std::uint64_t v = version_(); v != vista_) {
                vista_ = v;
                retardo_.start();
            }
        } catch (const std::exception&) {
        }
    });
    sondeo_.start();
}

TAutoguardado::~TAutoguardado() {
    Esperar();
}

void TAutoguardado::Esperar() {
    // A copy that could not be written is written again with the next state, even the same.
    if (enCurso_.valid() && !enCurso_.get())
        ultima_.clear();
}

void TAutoguardado::Ahora() {
    Escribir(true);
}

void TAutoguardado::Escribir(bool esperar) {
    try {
        // One copy at a time; a change while one is written is taken at the next wait.
        if (enCurso_.valid() &&
            enCurso_.wait_for(std::chrono::seconds(0)) != std::future_status::ready && !esperar) {
            retardo_.start();
            return;
        }
        Esperar();
        auto xml = fuente_();
        if (!xml || *xml == ultima_)
            return;
        ultima_ = *xml;
        // The window holds the document's lock: the file is the version its changes are on.
        enCurso_ = std::async(std::launch::async, [f = documento_(), x = std::move(*xml)] {
            try {
                GuardarRecuperacion(f, x, IdentidadEnFichero(f));
                return true;
            } catch (const std::exception&) {
                return false; // the document is untouched either way
            }
        });
        if (esperar)
            Esperar();
    } catch (const std::exception&) {
    }
}

void TAutoguardado::Olvidar() {
    try {
        Esperar();
        BorrarRecuperacion(documento_());
    } catch (const std::exception&) {
    }
    ultima_.clear();
}

} // namespace vintara
