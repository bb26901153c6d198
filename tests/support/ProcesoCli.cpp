/*
 * Starts a program as a child process and lets a test watch, signal or await it. Its output goes
 * to two files in a temporary folder, so it can be read while the child runs and no full pipe can
 * block it. recogido_ records that the child has been reaped; from then on the pid is no longer
 * used and estado_ holds the final status.
 */
#include "ProcesoCli.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace vintara::test {

ProcesoCli::ProcesoCli(const std::vector<std::string>& args,
                       const std::vector<std::string>& entorno)
    : ProcesoCli(BinDir() / "src" / "vintara-cli", args, entorno) {}

ProcesoCli::ProcesoCli(const std::filesystem::path& programa, const std::vector<std::string>& args,
                       const std::vector<std::string>& entorno) {
    std::vector<std::string> argv{programa.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers refer into argv's strings, so they are taken only once the vector is
    // complete.
    std::vector<char*> a;
    for (auto& s : argv)
        a.push_back(s.data());
    a.push_back(nullptr);
    std::vector<std::string> env;
    // An inherited variable is dropped when entorno sets the same name, so the child sees one
    // value: TMPDIR=/b replaces TMPDIR=/a.
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool sustituida = false;
        for (const auto& n : entorno)
            sustituida = sustituida || v.substr(0, v.find('=')) == n.substr(0, n.find('='));
        if (!sustituida)
            env.push_back(v);
    }
    env.insert(env.end(), entorno.begin(), entorno.end());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acc;
    posix_spawn_file_actions_init(&acc);
    posix_spawn_file_actions_addopen(&acc, 1, (dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&acc, 2, (dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const int r = posix_spawn(&pid_, a[0], &acc, nullptr, a.data(), envp.data());
    posix_spawn_file_actions_destroy(&acc);
    // A throw here skips the destructor, which would otherwise call kill with pid_ still unset.
    if (r != 0)
        throw std::runtime_error("no es pot iniciar " + programa.string());
}

ProcesoCli::~ProcesoCli() {
    if (!recogido_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &estado_, 0);
    }
}

// After reaping, the system may give the pid to another process, so nothing is sent.
void ProcesoCli::Senal(int senal) {
    if (!recogido_)
        ::kill(pid_, senal);
}

bool ProcesoCli::Terminado(std::chrono::milliseconds limite) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    while (!recogido_) {
        // Polled before the clock is checked, so a limit of zero still tests once.
        if (::waitpid(pid_, &estado_, WNOHANG) == pid_) {
            recogido_ = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string ProcesoCli::SalidaHastaAhora() const {
    return LeerTodo(dir_ / "out");
}

std::string ProcesoCli::ErroresHastaAhora() const {
    return LeerTodo(dir_ / "err");
}

SalidaProceso ProcesoCli::Esperar() {
    if (!recogido_) {
        ::waitpid(pid_, &estado_, 0);
        recogido_ = true;
    }
    SalidaProceso s;
    // SIGKILL, signal 9, gives 137.
    s.codigo = WIFEXITED(estado_) ? WEXITSTATUS(estado_) : 128 + WTERMSIG(estado_);
    s.out = LeerTodo(dir_ / "out");
    s.err = LeerTodo(dir_ / "err");
    return s;
}

} // namespace vintara::test
