/*
 * Stands in for the screen by taking each answer from the front of a queue the test filled
 * beforehand, in the order the program asks. With its queue empty, a call gives the refusing or
 * empty result and raises imprevistos.
 */
#include "shell/gui/AvisosGuion.h"

#include <QMetaObject>

namespace vintara {

RespuestaAviso AvisosGuion::Mensaje(QWidget*, const QString& texto, IconoAviso icono,
                                    BotonesAviso botones) {
    mensajes.push_back({texto, icono, botones});
    // A box with only OK has one possible answer, so it uses up nothing from respuestas and is not
    // counted as unexpected.
    if (botones == BotonesAviso::Ok)
        return RespuestaAviso::Ok;
    if (respuestas.empty()) {
        ++imprevistos;
        return botones == BotonesAviso::OkCancelar ? RespuestaAviso::Cancelar : RespuestaAviso::No;
    }
    RespuestaAviso r = respuestas.front();
    respuestas.pop_front();
    return r;
}

int AvisosGuion::Ejecutar(QDialog& dialogo) {
    dialogosMostrados.push_back(QString::fromLatin1(dialogo.metaObject()->className()));
    if (dialogos.empty()) {
        ++imprevistos;
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs: a handler may cause another dialog, and that nested call
    // must find the next handler in front.
    auto manejador = std::move(dialogos.front());
    dialogos.pop_front();
    return manejador(dialogo);
}

QStringList AvisosGuion::AbrirFicheros(QWidget*, const QString&, const QString&, const QString&) {
    if (ficherosAbrir.empty()) {
        ++imprevistos;
        return {};
    }
    QStringList r = ficherosAbrir.front();
    ficherosAbrir.pop_front();
    return r;
}

QString AvisosGuion::GuardarFichero(QWidget*, const QString&, const QString& inicial) {
    // Recorded before the queue is looked at, so an unexpected save dialog leaves its proposed
    // name too.
    guardadosPropuestos.push_back(inicial);
    if (ficherosGuardar.empty()) {
        ++imprevistos;
        return {};
    }
    QString r = ficherosGuardar.front();
    ficherosGuardar.pop_front();
    return r;
}

QString AvisosGuion::ElegirCarpeta(QWidget*, const QString&, const QString&) {
    if (carpetas.empty()) {
        ++imprevistos;
        return {};
    }
    QString r = carpetas.front();
    carpetas.pop_front();
    return r;
}

QStringList AvisosGuion::Textos() const {
    QStringList t;
    for (const auto& m : mensajes)
        t << m.texto;
    return t;
}

} // namespace vintara
