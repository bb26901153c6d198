#include "storage/Utilidades/Memoria.h"

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

void ConservarMemoriaLiberada() {
#if defined(__GLIBC__)
    // Large blocks come from the heap instead of mappings of their own (returned to the
    // system when freed), one arena serves every thread, and up to 256 MB left free at the
    // heap's top are kept: about three times the largest document's text.
    constexpr int kConservado = 256 * 1024 * 1024;
    ::mallopt(M_ARENA_MAX, 1);
    ::mallopt(M_MMAP_THRESHOLD, kConservado);
    ::mallopt(M_TRIM_THRESHOLD, kConservado);
#endif
}

} // namespace vintara
