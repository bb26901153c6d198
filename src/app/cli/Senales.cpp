#include "app/cli/Senales.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "storage/Utilidades/Interrupcion.h"

namespace vintara::cli {
namespace {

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
        for (;;) {
            int senal = 0;
            if (sigwait(&senales, &senal) != 0)
                continue;
            if (InterrupcionPedida()) {
                // Asked twice: the user wants out now. What a killed run leaves behind is
                // removed at the next start.
                signal(senal, SIG_DFL);
                pthread_sigmask(SIG_UNBLOCK, &senales, nullptr);
                raise(senal);
                _exit(128 + senal);
            }
            PedirInterrupcion(senal);
        }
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
