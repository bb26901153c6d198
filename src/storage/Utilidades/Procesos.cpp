#include "storage/Utilidades/Procesos.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Interrupcion.h"

extern char** environ;

namespace vintara {

namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Cerrar(); }
    int fd() const { return fd_; }
    void Poner(int fd) {
        Cerrar();
        fd_ = fd;
    }
    void Cerrar() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    void Soltar() { fd_ = -1; }

private:
    int fd_ = -1;
};

void NoBloqueante(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Moves what can move without blocking: input to the program, output from it.
// hayMas: more input is to come once pendiente is sent.
void Trasvasar(Descriptor& entrada, std::string_view& pendiente, bool hayMas, Descriptor& salida,
               std::string* recogida, int espera) {
    pollfd fds[2];
    nfds_t n = 0;
    if (entrada.fd() >= 0)
        fds[n++] = {entrada.fd(), POLLOUT, 0};
    if (salida.fd() >= 0)
        fds[n++] = {salida.fd(), POLLIN, 0};
    if (n == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(espera));
        return;
    }
    if (::poll(fds, n, espera) <= 0)
        return;
    if (entrada.fd() >= 0) {
        // A socket rather than a pipe: MSG_NOSIGNAL turns a program that stopped reading into
        // an error here instead of a SIGPIPE for the whole application.
        const ssize_t w = ::send(entrada.fd(), pendiente.data(), pendiente.size(), MSG_NOSIGNAL);
        if (w > 0)
            pendiente.remove_prefix(static_cast<std::size_t>(w));
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || (pendiente.empty() && !hayMas))
            entrada.Cerrar();
    }
    if (salida.fd() >= 0) {
        char b[65536];
        for (;;) {
            const ssize_t r = ::read(salida.fd(), b, sizeof b);
            if (r > 0) {
                recogida->append(b, static_cast<std::size_t>(r));
                continue;
            }
            if (r == 0 || (errno != EAGAIN && errno != EINTR))
                salida.Cerrar();
            break;
        }
    }
}

} // namespace

TProcesoLanzado Lanzar(const std::string& programa, const std::vector<std::string>& argumentos,
                       const std::filesystem::path& carpetaTrabajo, bool conEntrada,
                       bool conSalida) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.c_str()));
    for (const auto& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (!carpetaTrabajo.empty())
        posix_spawn_file_actions_addchdir_np(&acciones, carpetaTrabajo.c_str());
    // Our ends are close-on-exec; the program gets its ends as standard input and output.
    Descriptor entrada, entradaHijo, salida, salidaHijo;
    if (conEntrada) {
        int par[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0)
            throw ErrorVintara("Error ejecutando comando.");
        ::shutdown(par[0], SHUT_RD);
        ::shutdown(par[1], SHUT_WR);
        entrada.Poner(par[0]);
        entradaHijo.Poner(par[1]);
        posix_spawn_file_actions_adddup2(&acciones, entradaHijo.fd(), STDIN_FILENO);
    }
    if (conSalida) {
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0)
            throw ErrorVintara("Error ejecutando comando.");
        salida.Poner(tubo[0]);
        salidaHijo.Poner(tubo[1]);
        posix_spawn_file_actions_adddup2(&acciones, salidaHijo.fd(), STDOUT_FILENO);
    }
    // The program gets its own process group, so a time-out or an interruption stops
    // everything it started (a leftover child would otherwise keep running and hold the
    // caller's output open); a Ctrl+C at the terminal reaches this process, which stops it.
    // It starts with no signal blocked and the default handlers, whatever this process uses.
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t vacio, porDefecto;
    sigemptyset(&vacio);
    sigemptyset(&porDefecto);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        sigaddset(&porDefecto, s);
    posix_spawnattr_setsigmask(&atributos, &vacio);
    posix_spawnattr_setsigdefault(&atributos, &porDefecto);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                             POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&atributos, 0);
    pid_t pid = 0;
    // glibc reports a failed chdir or exec of the child as the spawn's own error.
    const int r = posix_spawnp(&pid, programa.c_str(), &acciones, &atributos, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    posix_spawnattr_destroy(&atributos);
    if (r != 0)
        throw ErrorVintara("Error ejecutando comando.");
    TProcesoLanzado p{pid, entrada.fd(), salida.fd()};
    if (p.entrada >= 0)
        NoBloqueante(p.entrada);
    if (p.salida >= 0)
        NoBloqueante(p.salida);
    entrada.Soltar();
    salida.Soltar();
    return p;
}

void PararGrupo(int pid, int* estado) {
    ::kill(-pid, SIGKILL);
    int e = 0;
    while (::waitpid(pid, estado ? estado : &e, 0) < 0 && errno == EINTR) {
    }
}

int EjecutarYEsperar(const std::string& programa, const std::vector<std::string>& argumentos,
                     const std::filesystem::path& carpetaTrabajo,
                     const std::function<void()>& alEsperar, std::chrono::seconds limite,
                     const CanalesProceso& canales) {
    const TProcesoLanzado p = Lanzar(
        programa, argumentos, carpetaTrabajo,
        !canales.entrada.empty() || static_cast<bool>(canales.producir), canales.salida != nullptr);
    const pid_t pid = p.pid;
    Descriptor entrada(p.entrada), salida(p.salida);
    std::string_view pendiente = canales.entrada;
    std::string pieza;
    bool hayMas = static_cast<bool>(canales.producir);

    const auto inicio = std::chrono::steady_clock::now();
    int estado = 0;
    // Any way out of the wait but the program's end stops it and its group.
    struct Parar {
        pid_t pid;
        int& estado;
        bool activo = true;
        ~Parar() {
            if (activo)
                PararGrupo(pid, &estado);
        }
    } parar{pid, estado};
    for (;;) {
        const pid_t w = ::waitpid(pid, &estado, WNOHANG);
        if (w == pid || (w < 0 && errno != EINTR)) {
            parar.activo = false;
            if (w != pid)
                return -1;
            break;
        }
        if (limite.count() > 0 && std::chrono::steady_clock::now() - inicio > limite)
            throw ErrorVintara(TextoProgramaSinRespuesta);
        if (InterrupcionPedida())
            throw ErrorVintara(std::string(TextoInterrumpido));
        if (alEsperar)
            alEsperar();
        while (pendiente.empty() && hayMas && entrada.fd() >= 0) {
            pieza = canales.producir();
            hayMas = !pieza.empty();
            pendiente = pieza;
        }
        Trasvasar(entrada, pendiente, hayMas, salida, canales.salida, 100);
    }
    // What the program wrote just before it ended; a child it left behind holding the output
    // open is not waited for.
    entrada.Cerrar();
    if (salida.fd() >= 0)
        Trasvasar(entrada, pendiente, false, salida, canales.salida, 0);
    if (WIFEXITED(estado))
        return WEXITSTATUS(estado);
    if (WIFSIGNALED(estado))
        return 128 + WTERMSIG(estado);
    return -1;
}

} // namespace vintara
