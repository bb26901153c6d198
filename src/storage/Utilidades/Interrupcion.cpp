#include "storage/Utilidades/Interrupcion.h"

#include <atomic>

namespace vintara {
namespace {
std::atomic<bool> pedida{false};
}

void PedirInterrupcion() {
    pedida.store(true);
}

bool InterrupcionPedida() {
    return pedida.load();
}

void OlvidarInterrupcion() {
    pedida.store(false);
}

} // namespace vintara
