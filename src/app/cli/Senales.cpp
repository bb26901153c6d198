#include "app/cli/Senales.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "storage/Utilidades/Interrupcion.h"

namespace vintara::cli {
namespace {

// Long enough for a command to end through its failure path (an exchange cancelled, an
// outside program stopped, temporary files removed).
constexpr int kSegundosGracia = 3;

sigset_t Atendidas() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGHUP);
    return s;
}

} // namespace

void InstalarSenales() {
    static const sigset_t senales = Atendidas();
    // Blocked in every thread; one thread takes them in order.
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);
    std::thread([] {
        int senal = 0;
        while (sigwait(&senales, &senal) != 0) {
        }
        PedirInterrupcion(senal);
        // The command stops at its next look at the request; one that cannot look (blocked
        // in a system call, deep in a computation) is ended after a grace, or at once by a
        // second signal. What a killed run leaves behind is removed at the next start, and
        // every save is atomic, so no document is left half-written.
        const timespec gracia{kSegundosGracia, 0};
        siginfo_t info{};
        const int segunda = sigtimedwait(&senales, &info, &gracia);
        TerminarPorSenal(segunda > 0 ? segunda : senal);
    }).detach();
}

void TerminarPorSenal(int senal) {
    static const sigset_t senales = Atendidas();
    signal(senal, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &senales, nullptr);
    raise(senal);
    _exit(128 + senal);
}

} // namespace vintara::cli
