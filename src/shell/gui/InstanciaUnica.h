#pragma once
// One instance per workspace and user: the one holding the workspace's instance lock listens
// on a local socket, and a later start hands it its document (or asks it to come forward)
// and ends. Only the same user may speak to it, and what it reads is checked before use.
#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace vintara {

class EspacioTrabajo;

// The socket's name: a file in the workspace, named after the user; where that path is too
// long for a socket, a file of the user's runtime folder named after both.
QString NombreSocketInstancia(const EspacioTrabajo& espacio);

class TServidorInstancia : public QObject {
    Q_OBJECT
public:
    explicit TServidorInstancia(QObject* padre = nullptr);
    ~TServidorInstancia() override;
    // Listens on `nombre`; a socket left there by a killed instance goes first (the caller
    // holds the instance lock, so no live instance listens there). False when it cannot.
    bool Escuchar(const QString& nombre);

signals:
    // A checked request: a document to open, or nothing to come forward only.
    void Pedido(const std::optional<std::filesystem::path>& documento);

private:
    void Atender(QLocalSocket* s);
    QLocalServer* servidor_;
};

enum class EntregaInstancia {
    Entregada,    // the running instance took it: this start ends
    SinInstancia, // nobody listens, or not this user: this start goes on as the only one
    SinRespuesta, // someone listens but did not answer in time
};

// Hands the request to the instance listening on `nombre`, waiting at most `espera` in all
// (connecting is retried meanwhile: the instance may be starting).
EntregaInstancia EntregarAInstancia(const QString& nombre,
                                    const std::optional<std::filesystem::path>& documento,
                                    std::chrono::milliseconds espera);

} // namespace vintara
