#pragma once
// Scripted answers for tests: every message, dialog and file dialog is recorded and answered
// from queues. An unexpected question is answered No/Cancel and counted, so a test that
// did not foresee it fails instead of hanging.
#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

#include "shell/gui/Avisos.h"

namespace vintara {

class AvisosGuion : public Avisos {
public:
    struct Mostrado {
        QString texto;
        IconoAviso icono;
        BotonesAviso botones;
    };
    std::vector<Mostrado> mensajes;
    std::deque<RespuestaAviso> respuestas; // for Yes/No and OK/Cancel boxes
    // Each shown dialog takes the next handler, which may fill it and answers its result.
    std::deque<std::function<int(QDialog&)>> dialogos;
    std::vector<QString> dialogosMostrados; // class names, in order
    std::deque<QStringList> ficherosAbrir;
    std::deque<QString> ficherosGuardar;
    std::vector<QString> guardadosPropuestos; // the name each save dialog offered
    std::deque<QString> carpetas;             // answers of the folder chooser
    std::vector<QUrl> urls;
    int imprevistos = 0;

    AvisosGuion() { Avisos::Instalar(this); }
    ~AvisosGuion() override { Avisos::Instalar(nullptr); }

    RespuestaAviso Mensaje(QWidget* padre, const QString& texto, IconoAviso icono,
                           BotonesAviso botones) override;
    int Ejecutar(QDialog& dialogo) override;
    QStringList AbrirFicheros(QWidget* padre, const QString& titulo, const QString& carpeta,
                              const QString& filtro) override;
    QString GuardarFichero(QWidget* padre, const QString& titulo, const QString& inicial) override;
    QString ElegirCarpeta(QWidget* padre, const QString& titulo, const QString& inicial) override;
    void AbrirUrl(const QUrl& url) override { urls.push_back(url); }

    // Texts of the messages shown, in order.
    QStringList Textos() const;
};

} // namespace vintara
