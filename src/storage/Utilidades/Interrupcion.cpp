/*
 * Keeps one process-wide stop request in two atomics.
 */
#include "storage/Utilidades/Interrupcion.h"

#include <atomic>

namespace vintara {
namespace {
std::atomic<bool> pedida{false};
std::atomic<int> senalPedida{0};
} // namespace

void PedirInterrupcion(int senal) {
    // The signal goes first, so whoever sees the flag raised finds its number already stored.
    senalPedida.store(senal);
    pedida.store(true);
}

int SenalInterrupcion() {
    return senalPedida.load();
}

bool InterrupcionPedida() {
    return pedida.load();
}

void OlvidarInterrupcion() {
    pedida.store(false);
}

} // namespace vintara
