/*
 * Answers questions about the real machine through the standard library and Linux calls, and turns
 * the errors these report into nothing, false or an empty list. The query for a default
 * application goes through EjecutarCapturando, which hands over to CapturarSalida. That function
 * starts the child with its output on a pipe, reads until the pipe is closed, and accepts the text
 * only if the child then ends with exit code 0.
 */
#include "storage/Utilidades/SistemaLocal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vintara {
namespace {

// Output bigger than this is not an answer we want from a query program.
constexpr std::size_t kMaximoSalida = 1024 * 1024;
// Covers the whole reading of one program's output, not each wait for a piece of it.
constexpr auto kTiempoMaximo = std::chrono::seconds(10);

// The regular-file test comes first because folders usually carry the execute permission too, and
// access alone would accept them.
bool EsEjecutable(const std::filesystem::path& ruta) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ruta, ec) && ::access(ruta.c_str(), X_OK) == 0;
}

// Waits for the child so that it does not remain as a zombie. With matar it is killed first, since
// otherwise the wait would last as long as the child does. A wait interrupted by a signal is
// repeated.
void Recoger(pid_t pid, bool matar) {
    if (matar)
        ::kill(pid, SIGKILL);
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::optional<std::string> TSistemaLocal::VariableEntorno(const std::string& nombre) const {
    const char* v = std::getenv(nombre.c_str());
    if (!v)
        return std::nullopt;
    return std::string(v);
}

std::optional<std::filesystem::path>
TSistemaLocal::BuscarPrograma(const std::string& nombre) const {
    if (nombre.empty())
        return std::nullopt;
    // A name with a slash is a path already, so PATH is not searched for it.
    if (nombre.find('/') != std::string::npos)
        return EsEjecutable(nombre) ? std::optional<std::filesystem::path>(nombre) : std::nullopt;
    // The usual system folders stand in only when PATH is not set at all; a PATH set to "" has one
    // empty entry and finds nothing.
    const std::string path = VariableEntorno("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    for (std::size_t desde = 0;;) {
        const auto dos = path.find(':', desde);
        const std::string carpeta =
            path.substr(desde, dos == std::string::npos ? dos : dos - desde);
        // An empty entry means the current folder; we never run programs from there.
        if (!carpeta.empty() && carpeta[0] == '/') {
            // Folders are tried in PATH order and the first match wins. With "/a:bin:/b" only /a
            // and /b are tried, because "bin" is relative.
            const std::filesystem::path ruta = std::filesystem::path(carpeta) / nombre;
            if (EsEjecutable(ruta))
                return ruta;
        }
        if (dos == std::string::npos)
            break;
        desde = dos + 1;
    }
    return std::nullopt;
}

std::vector<std::string>
TSistemaLocal::ListarSubcarpetas(const std::filesystem::path& carpeta) const {
    std::vector<std::string> nombres;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        // A separate error code, so that one entry that cannot be examined is skipped without
        // ending the loop, which stops on ec.
        std::error_code ec2;
        if (it->is_directory(ec2))
            nombres.push_back(it->path().filename().string());
    }
    // The directory iterator gives no particular order; sorting makes the result repeatable.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

bool TSistemaLocal::ExisteFichero(const std::filesystem::path& ruta) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(ruta, ec);
}

std::optional<std::string> TSistemaLocal::AplicacionPorDefecto(const std::string& tipoMime) const {
    const auto salida = EjecutarCapturando("xdg-mime", {"query", "default", tipoMime});
    if (!salida)
        return std::nullopt;
    std::string s = *salida;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    // Empty output means that no handler is set. A line break left after the trimming means
    // several lines, which cannot be one desktop entry name.
    if (s.empty() || s.find('\n') != std::string::npos)
        return std::nullopt;
    return s;
}

std::optional<std::string>
TSistemaLocal::EjecutarCapturando(const std::string& programa,
                                  const std::vector<std::string>& argumentos) const {
    return CapturarSalida(programa, argumentos, false);
}

std::optional<std::string> CapturarSalida(const std::string& programa,
                                          const std::vector<std::string>& argumentos,
                                          bool conErrores) {
    // With O_CLOEXEC the child does not inherit the pipe's own descriptors; only the copies made
    // by dup2 below survive the exec.
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return std::nullopt;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.c_str()));
    for (const auto& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The argument vector must end in a null pointer. The others point into programa and
    // argumentos, which outlive the spawn call.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    if (conErrores)
        posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // With /dev/null as its input, a program that tries to read gets end of file at once instead
    // of waiting for the user.
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, programa.c_str(), &acciones, nullptr, argv.data(), environ);
    // The parent must then close its own write end: while a copy of it is open, the read below
    // would never see end of file.
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    if (r != 0) {
        ::close(tubo[0]);
        return std::nullopt;
    }

    std::string salida;
    // The steady clock is not moved by changes to the system time, so the limit holds even if the
    // clock is set meanwhile.
    const auto limite = std::chrono::steady_clock::now() + kTiempoMaximo;
    bool correcto = true;
    for (;;) {
        // Recomputed on each turn, so a child that keeps sending small pieces cannot stretch the
        // limit.
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        if (resta.count() <= 0) {
            correcto = false;
            break;
        }
        pollfd p{tubo[0], POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(resta.count()));
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means that the time ran out with nothing to read; a negative value is a real failure,
        // as EINTR was handled above.
        if (n <= 0) {
            correcto = false;
            break;
        }
        char buf[4096];
        const ssize_t leidos = ::read(tubo[0], buf, sizeof buf);
        if (leidos < 0 && errno == EINTR)
            continue;
        // 0 is end of file, the normal way out of the loop. A read error also ends it, and the
        // exit code then decides.
        if (leidos <= 0)
            break;
        salida.append(buf, static_cast<std::size_t>(leidos));
        if (salida.size() > kMaximoSalida) {
            correcto = false;
            break;
        }
    }
    ::close(tubo[0]);
    if (!correcto) {
        // The child may still be running after a timeout or too much output, so it is killed
        // before it is waited for. The partial output is dropped.
        Recoger(pid, true);
        return std::nullopt;
    }
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    // A child ended by a signal has no exit code, so WIFEXITED is checked before WEXITSTATUS is
    // read.
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return std::nullopt;
    return salida;
}

std::optional<unsigned long long> TSistemaLocal::MemoriaFisicaKB() const {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return std::nullopt;
    // totalram counts units of mem_unit bytes. The cast comes first so that the product is made in
    // 64 bits: 2097152 units of 4096 bytes give 8388608 KB.
    return static_cast<unsigned long long>(info.totalram) * info.mem_unit / 1024;
}

} // namespace vintara
