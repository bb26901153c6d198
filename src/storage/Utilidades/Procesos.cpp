#include "storage/Utilidades/Procesos.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Interrupcion.h"

extern char** environ;

namespace vintara {

int EjecutarYEsperar(const std::string& programa, const std::vector<std::string>& argumentos,
                     const std::filesystem::path& carpetaTrabajo,
                     const std::function<void()>& alEsperar, std::chrono::seconds limite) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.c_str()));
    for (const auto& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (!carpetaTrabajo.empty())
        posix_spawn_file_actions_addchdir_np(&acciones, carpetaTrabajo.c_str());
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

    const auto inicio = std::chrono::steady_clock::now();
    int estado = 0;
    for (;;) {
        const pid_t w = ::waitpid(pid, &estado, WNOHANG);
        if (w == pid)
            break;
        if (w < 0 && errno != EINTR)
            return -1;
        if (limite.count() > 0 && std::chrono::steady_clock::now() - inicio > limite) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            throw ErrorVintara(TextoProgramaSinRespuesta);
        }
        if (InterrupcionPedida()) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            throw ErrorVintara(std::string(TextoInterrumpido));
        }
        if (alEsperar)
            alEsperar();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (WIFEXITED(estado))
        return WEXITSTATUS(estado);
    if (WIFSIGNALED(estado))
        return 128 + WTERMSIG(estado);
    return -1;
}

} // namespace vintara
