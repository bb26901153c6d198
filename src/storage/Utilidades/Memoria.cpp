/*
 * Reserves a string's buffer and, from 8 MiB up, asks for huge pages.
 */
#include "storage/Utilidades/Memoria.h"

#include <sys/mman.h>

#include <cstdint>

namespace vintara {

void ReservarGrande(std::string& b, std::size_t n) {
    b.reserve(n);
    constexpr std::uintptr_t kGrande = std::uintptr_t{2} << 20;
    if (b.capacity() < 4 * kGrande)
        return;
    // Start rounds up and end rounds down to 2 MiB, so the advice stays inside the buffer.
    const auto ini = (reinterpret_cast<std::uintptr_t>(b.data()) + kGrande - 1) & ~(kGrande - 1);
    const auto fin = (reinterpret_cast<std::uintptr_t>(b.data()) + b.capacity()) & ~(kGrande - 1);
    if (fin > ini) // without it the pages are simply smaller
        ::madvise(reinterpret_cast<void*>(ini), fin - ini, MADV_HUGEPAGE);
}

} // namespace vintara
