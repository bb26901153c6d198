/*
 * Both ends of a one-request exchange over a local socket. A later start calls EntregarAInstancia,
 * which connects, sends one line and waits for a fixed reply; TServidorInstancia accepts the
 * connection, reads up to the newline, replies and emits Pedido. Both ends check the peer's user
 * before any data passes, and both must get the socket name from NombreSocketInstancia for the
 * same workspace to meet. The server works from signals in the event loop, while the client blocks
 * against a single deadline.
 */
#include "shell/gui/InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <memory>

#include "shell/MensajeInstancia.h"
#include "storage/EspacioTrabajo.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/socket.h>
#endif

namespace vintara {
namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// A request not finished in this time is dropped: a silent peer holds nothing for long.
constexpr int kPlazoLecturaMs = 3000;
// The longest socket path every Unix takes (sun_path is 104 bytes on some).
constexpr qsizetype kMaximoRutaSocket = 100;

QString Usuario() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    QString u = qEnvironmentVariable("USERNAME");
    return u.isEmpty() ? QStringLiteral("usuari") : u;
#endif
}

// The other end is this user. UserAccessOption already keeps others from the socket file;
// where the system says who is at the other end, that is checked too.
bool MismoUsuario([[maybe_unused]] const QLocalSocket& s) {
#ifdef Q_OS_LINUX
    // The kernel fills in these credentials, so the peer cannot choose them; a failed query counts
    // as another user.
    ucred c{};
    socklen_t n = sizeof c;
    if (::getsockopt(static_cast<int>(s.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &c, &n) != 0)
        return false;
    return c.uid == ::getuid();
#else
    return true;
#endif
}

} // namespace

QString NombreSocketInstancia(const EspacioTrabajo& espacio) {
    const QString raiz = QString::fromStdString(espacio.Raiz().lexically_normal().string());
    // Sixteen hex digits of the hash keep the name short whatever the length of the path, and tell
    // apart the workspaces of one user. The path is normalised first, so "a/./b" and "a/b" give
    // the same name.
    const QByteArray huella =
        QCryptographicHash::hash(raiz.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
#ifdef Q_OS_WIN
    return QStringLiteral("vintara-%1-%2").arg(Usuario(), QString::fromLatin1(huella));
#else
    const QString enEspacio = QString::fromStdString(
        espacio.Fichero("vintara-" + Usuario().toStdString() + ".sock").string());
    // The limit counts encoded bytes, not characters, since an accented letter can take two: 100
    // bytes still fit, 101 move the socket to the runtime folder.
    if (enEspacio.toLocal8Bit().size() <= kMaximoRutaSocket)
        return enEspacio;
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    return QDir(carpeta).filePath(
        QStringLiteral("vintara-%1-%2.sock").arg(Usuario(), QString::fromLatin1(huella)));
#endif
}

TServidorInstancia::TServidorInstancia(QObject* padre)
    : QObject(padre), servidor_(new QLocalServer(this)) {
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = servidor_->nextPendingConnection())
            Atender(s);
    });
}

TServidorInstancia::~TServidorInstancia() {
    servidor_->close(); // takes its socket file away
}

bool TServidorInstancia::Escuchar(const QString& nombre) {
    // Listening is tried before anything is removed, so the file is only deleted after a first
    // failure.
    if (servidor_->listen(nombre))
        return true;
    // Left by an instance that was killed: whoever holds the lock is the only one to listen.
    QLocalServer::removeServer(nombre);
    return servidor_->listen(nombre);
}

void TServidorInstancia::Atender(QLocalSocket* s) {
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    if (!MismoUsuario(*s)) {
        s->abort();
        s->deleteLater();
        return;
    }
    // The socket is the timer's context object, so a connection that ends earlier takes its timer
    // with it.
    QTimer::singleShot(kPlazoLecturaMs, s, [s] {
        s->abort();
        s->deleteLater();
    });
    // A request may arrive in several pieces; the shared buffer keeps them between readyRead
    // signals and goes when the socket's connection to the lambda does.
    auto leido = std::make_shared<QByteArray>();
    connect(s, &QLocalSocket::readyRead, s, [this, s, leido] {
        // Reads at most one byte past the limit, so an oversized request shows without being
        // stored whole: with 10 bytes left to the limit it asks for 11, and if the buffer then
        // exceeds the limit with no newline the connection is dropped.
        leido->append(s->read(qint64(kMaximoMensajeInstancia) - leido->size() + 1));
        const qsizetype fin = leido->indexOf('\n');
        if (fin < 0) {
            if (leido->size() > qsizetype(kMaximoMensajeInstancia))
                s->abort();
            return;
        }
        auto pedido =
            LeerMensajeInstancia(std::string_view(leido->constData(), std::size_t(fin) + 1));
        if (!pedido) {
            s->abort();
            return;
        }
        // The reply goes out before Pedido is emitted, because the other start is waiting against
        // its deadline and the slots connected to the signal may take long, for instance to open a
        // document.
        s->write(kRespuestaInstancia.data(), qint64(kRespuestaInstancia.size()));
        s->flush();
        s->disconnectFromServer();
        emit Pedido(pedido.valor());
    });
}

EntregaInstancia EntregarAInstancia(const QString& nombre, const std::optional<fs::path>& documento,
                                    milliseconds espera) {
    const auto fin = steady_clock::now() + espera;
    // Time left of the one deadline shared by all the waits below. It stops at 0 because Qt's
    // waitFor functions take -1 as no time limit.
    auto quedan = [&] {
        return int(
            std::max<long long>(0, duration_cast<milliseconds>(fin - steady_clock::now()).count()));
    };
    QLocalSocket s;
    bool conectado = false;
    for (;;) { // the instance may hold the lock and not listen yet
        s.connectToServer(nombre);
        if (s.waitForConnected(quedan())) {
            conectado = true;
            break;
        }
        s.abort();
        if (quedan() == 0)
            break;
        QThread::msleep(50);
    }
    // A peer of another user is treated as nobody listening, and the document's path is not sent
    // to it.
    if (!conectado || !MismoUsuario(s))
        return EntregaInstancia::SinInstancia;
    const std::string mensaje = MensajeInstancia(documento);
    s.write(mensaje.data(), qint64(mensaje.size()));
    if (!s.waitForBytesWritten(quedan()))
        return EntregaInstancia::SinRespuesta;
    QByteArray respuesta;
    const auto esperada = qsizetype(kRespuestaInstancia.size());
    // Bytes already buffered are taken before waiting, since waitForReadyRead only returns for new
    // data. A timeout or a closed connection ends the loop with a short reply, which fails the
    // comparison below.
    while (respuesta.size() < esperada && (s.bytesAvailable() > 0 || s.waitForReadyRead(quedan())))
        respuesta += s.read(esperada - respuesta.size());
    return respuesta == QByteArray(kRespuestaInstancia.data(), esperada)
               ? EntregaInstancia::Entregada
               : EntregaInstancia::SinRespuesta;
}

} // namespace vintara
