#include "shell/gui/SenalesAplicacion.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TVentanaDocumento.h"
#include "storage/Utilidades/Interrupcion.h"

namespace vintara {
namespace {

constexpr int kSenales[] = {SIGINT, SIGTERM, SIGHUP};
int tubo[2] = {-1, -1};
volatile sig_atomic_t recibidas = 0;

void AlRecibir(int senal) {
    const int guardado = errno;
    if (recibidas != 0) {
        // The clean way out is already under way and the sender insists.
        ::signal(senal, SIG_DFL);
        ::raise(senal);
    }
    recibidas = 1;
    const unsigned char byte = static_cast<unsigned char>(senal);
    [[maybe_unused]] const auto n = ::write(tubo[1], &byte, 1);
    errno = guardado;
}

// Once the application ends by a signal nobody is there to answer: a question raised while the
// windows go (a field's exit check) takes the cautious answer at once instead of waiting.
class AvisosSinUsuario : public Avisos {
public:
    RespuestaAviso Mensaje(QWidget*, const QString&, IconoAviso, BotonesAviso botones) override {
        switch (botones) {
        case BotonesAviso::Ok:
            return RespuestaAviso::Ok;
        case BotonesAviso::SiNo:
        case BotonesAviso::SiNoPorDefectoNo:
            return RespuestaAviso::No;
        case BotonesAviso::OkCancelar:
            break;
        }
        return RespuestaAviso::Cancelar;
    }
    int Ejecutar(QDialog&) override { return QDialog::Rejected; }
    QStringList AbrirFicheros(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString GuardarFichero(QWidget*, const QString&, const QString&) override { return {}; }
    QString ElegirCarpeta(QWidget*, const QString&, const QString&) override { return {}; }
    void AbrirUrl(const QUrl&) override {}
};

} // namespace

TSenalesAplicacion::TSenalesAplicacion(QObject* padre) : QObject(padre) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tubo) != 0)
        return; // without it the signals keep their default action
    notificador_ = new QSocketNotifier(tubo[0], QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &TSenalesAplicacion::Leer);
    struct sigaction a {};
    a.sa_handler = AlRecibir;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (int s : kSenales)
        ::sigaction(s, &a, nullptr);
}

TSenalesAplicacion::~TSenalesAplicacion() {
    for (int s : kSenales)
        ::signal(s, SIG_DFL);
    delete notificador_;
    for (int& fd : tubo)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

void TSenalesAplicacion::Leer() {
    unsigned char byte = 0;
    while (::read(tubo[0], &byte, 1) == 1)
        if (recibida_ == 0)
            recibida_ = byte;
    if (recibida_ == 0)
        return;
    // Every wait under way ends through its failure path; every event loop, nested ones
    // first, returns, and none starts again.
    PedirInterrupcion(recibida_);
    emit Senal(recibida_);
    QCoreApplication::exit(128 + recibida_);
}

void AbandonarVentanas(TFPrincipal& principal) {
    // The windows then go with the main window, without the questions of a close.
    for (TVentanaDocumento* v : principal.VentanasDocumento())
        v->ConservarRecuperacion();
    static AvisosSinUsuario sinUsuario;
    Avisos::Instalar(&sinUsuario);
}

void TerminarConSenal(int senal) {
    ::signal(senal, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, senal);
    ::pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    ::raise(senal);
    ::_exit(128 + senal);
}

} // namespace vintara
