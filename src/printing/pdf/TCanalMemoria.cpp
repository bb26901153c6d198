/*
 * Presents the whole memory block as a single window at position 0, without copying it, so any
 * valid position falls inside that window.
 */
#include "printing/pdf/TCanalMemoria.h"

namespace vintara {

TCanalMemoria::TCanalMemoria(std::string_view bloque) : bloque_(bloque) {
    tamano_ = static_cast<std::int64_t>(bloque_.size());
}

std::int64_t TCanalMemoria::Ventana(std::int64_t, const unsigned char*& inicio,
                                    const unsigned char*& fin) {
    inicio = reinterpret_cast<const unsigned char*>(bloque_.data());
    fin = inicio + bloque_.size();
    return 0;
}

} // namespace vintara
