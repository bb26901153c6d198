/*
 * Starts a program, waits for it to end and reads its exit status and resource usage from the same
 * wait4 call, so the figures belong to that child and not to the whole benchmark.
 */
#include "ProcesoHijo.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace vintara::bench {
namespace {

double Segundos(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

} // namespace

ProcesoHijo Lanzar(const std::vector<std::string>& args) {
    // These pointers borrow from args, which must hold at least the program name.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ProcesoHijo h;
    if (posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ) == 0) {
        int estado = 0;
        rusage uso{};
        if (wait4(pid, &estado, 0, &uso) == pid) {
            // A child ended by a signal keeps codigo at -1, yet its time and memory are still
            // recorded.
            if (WIFEXITED(estado))
                h.codigo = WEXITSTATUS(estado);
            h.ok = h.codigo == 0;
            h.cpu = Segundos(uso.ru_utime) + Segundos(uso.ru_stime);
            h.maxrss = uso.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&acciones);
    return h;
}

} // namespace vintara::bench
