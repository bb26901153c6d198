/*
 * Provides two loopback servers for tests: a spawned vintara-agency process and a raw socket peer
 * running on a thread. The first learns its port from the line the child prints and keeps the
 * child's stderr in a temporary log. The second serves one connection at a time: it reads the
 * request, records it, asks the manejador for an action, sends the bytes and closes. Its
 * destructor writes to a pipe that every wait of the thread also watches, so the thread can be
 * joined.
 */
#include "AgenciaPrueba.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "Soporte.h"

extern char** environ;

namespace vintara::test {
namespace fs = std::filesystem;

namespace {

// Binds to port 0 so that the kernel picks a free port, then reads the number back with
// getsockname. The caller owns the returned descriptor.
int EscucharLoopback(int& puerto) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        throw std::runtime_error("socket");
    const int uno = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0) {
        ::close(s);
        throw std::runtime_error("bind/listen");
    }
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    puerto = ntohs(a.sin_port);
    return s;
}

// Waits for the fd to be readable (or the stop pipe); false on stop or time-out.
bool EsperarLectura(int fd, int parar, int ms) {
    // A negative parar leaves the second entry out, and ms = -1 waits without limit. A hang-up
    // counts as readable so that the next read can see the end of the stream.
    pollfd p[2] = {{fd, POLLIN, 0}, {parar, POLLIN, 0}};
    const int r = ::poll(p, parar >= 0 ? 2 : 1, ms);
    return r > 0 && (p[0].revents & (POLLIN | POLLHUP)) && !(parar >= 0 && p[1].revents);
}

// Returns whatever has arrived if the peer closes, 10 seconds pass without data or a stop is
// requested, so the request may be incomplete.
std::string LeerPeticion(int fd, int parar) {
    std::string datos;
    char buf[65536];
    std::size_t esperado = std::string::npos;
    while (esperado == std::string::npos || datos.size() < esperado) {
        if (!EsperarLectura(fd, parar, 10000))
            break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        datos.append(buf, static_cast<std::size_t>(n));
        const auto fin = datos.find("\r\n\r\n");
        if (fin != std::string::npos && esperado == std::string::npos) {
            std::size_t largo = 0;
            std::string cab = datos.substr(0, fin);
            for (auto& c : cab)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Header names ignore case, hence the lowered copy; 15 is the length of
            // "content-length:", and stoul skips the blank after it. With the header end found at
            // 100 and a length of 20, reading goes on to 124 bytes.
            if (const auto p = cab.find("content-length:"); p != std::string::npos)
                largo = std::stoul(cab.substr(p + 15));
            esperado = fin + 4 + largo;
        }
    }
    return datos;
}

void EnviarTodo(int fd, const std::string& bytes) {
    std::size_t hecho = 0;
    while (hecho < bytes.size()) {
        // send may take only part of the bytes, so the loop continues from hecho. Without
        // MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and end the test process.
        const ssize_t n = ::send(fd, bytes.data() + hecho, bytes.size() - hecho, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        hecho += static_cast<std::size_t>(n);
    }
}

} // namespace

AgenciaPrueba::AgenciaPrueba(const std::vector<std::string>& argumentos) {
    // The counter and the process id together keep log names apart between instances and between
    // test processes running at once.
    static std::atomic<int> contador{0};
    registro_ = fs::temp_directory_path() / ("vintara-agency-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(contador++) + ".log");
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    std::vector<std::string> argv{(BinDir() / "tools" / "agency" / "vintara-agency").string(),
                                  "--host", "127.0.0.1", "--port", "0"};
    argv.insert(argv.end(), argumentos.begin(), argumentos.end());
    // These pointers refer to the strings in argv, which must not change until the spawn is done.
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t acc;
    posix_spawn_file_actions_init(&acc);
    // The duplicate on descriptor 1 loses the close-on-exec flag, so the child keeps it as stdout
    // while both original pipe ends close in it.
    posix_spawn_file_actions_adddup2(&acc, tubo[1], 1);
    posix_spawn_file_actions_addopen(&acc, 2, registro_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const int r = posix_spawn(&pid_, args[0], &acc, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acc);
    ::close(tubo[1]);
    if (r != 0) {
        ::close(tubo[0]);
        throw std::runtime_error("no es pot iniciar " + argv[0]);
    }
    std::string linea;
    char c;
    // Reads one byte at a time up to the newline. The parent has closed its write end, so a child
    // that dies early gives end of file at once instead of using up the 10 seconds allowed for
    // each byte.
    while (linea.find('\n') == std::string::npos && EsperarLectura(tubo[0], -1, 10000) &&
           ::read(tubo[0], &c, 1) == 1)
        linea += c;
    ::close(tubo[0]);
    // An empty or non-numeric line becomes port 0, so every bad start takes the path below. That
    // path must reap the child itself, because the destructor does not run when the constructor
    // throws.
    try {
        puerto_ = std::stoi(linea);
    } catch (const std::exception&) {
        puerto_ = 0;
    }
    if (puerto_ <= 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("vintara-agency no ha començat: " + LeerTodo(registro_));
    }
}

AgenciaPrueba::~AgenciaPrueba() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove(registro_, ec);
}

std::string AgenciaPrueba::Registro() const {
    return LeerTodo(registro_);
}

// -------------------------------------------------------------------------------------------

ServidorCrudo::ServidorCrudo(Manejador manejador) : manejador_(std::move(manejador)) {
    escucha_ = EscucharLoopback(puerto_);
    if (::pipe2(parar_, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    // Started last, when the socket and the pipe it uses are ready. Clients may connect before the
    // first accept, since the socket is already listening.
    hilo_ = std::thread([this] { Atender(); });
}

ServidorCrudo::~ServidorCrudo() {
    // The byte is never read back, so the pipe stays readable and stops every later wait too, not
    // just the current one.
    const char x = 'x';
    (void)!::write(parar_[1], &x, 1);
    // The thread uses the descriptors until it ends, so they are closed only after the join.
    hilo_.join();
    ::close(escucha_);
    ::close(parar_[0]);
    ::close(parar_[1]);
}

void ServidorCrudo::Atender() {
    while (EsperarLectura(escucha_, parar_[0], -1)) {
        const int fd = ::accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int numero = conexiones_++;
        const std::string peticion = LeerPeticion(fd, parar_[0]);
        {
            // Recorded before answering, so a client that has its answer finds its request in
            // Peticiones. The lock is released before the manejador runs, which may therefore call
            // Peticiones itself.
            std::lock_guard lock(mutex_);
            peticiones_.push_back(peticion);
        }
        const AccionCruda accion = manejador_(peticion, numero);
        EnviarTodo(fd, accion.enviar);
        if (accion.colgar) {
            // Silent until the client gives up (or the test ends).
            char buf[4096];
            while (EsperarLectura(fd, parar_[0], -1) && ::recv(fd, buf, sizeof buf, 0) > 0) {
            }
        }
        ::close(fd);
    }
}

std::vector<std::string> ServidorCrudo::Peticiones() const {
    std::lock_guard lock(mutex_);
    return peticiones_;
}

std::string ServidorCrudo::Respuesta(const std::string& estado, const std::string& cuerpo,
                                     const std::string& cabecerasExtra) {
    // The blank line comes straight after cabecerasExtra, so each extra header must bring its own
    // "\r\n". The length counts bytes, not characters.
    return "HTTP/1.1 " + estado +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(cuerpo.size()) +
           "\r\nConnection: close\r\n" + cabecerasExtra + "\r\n" + cuerpo;
}

int PuertoCerrado() {
    int puerto = 0;
    const int s = EscucharLoopback(puerto);
    ::close(s); // nobody listens there any more
    return puerto;
}

} // namespace vintara::test
