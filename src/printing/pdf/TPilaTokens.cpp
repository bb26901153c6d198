/*
 * Moves two counters round a fixed array to hand tokens out in arrival order.
 */
#include "printing/pdf/TPilaTokens.h"

#include <utility>

namespace vintara {

void TPilaTokens::Meter(TToken token) {
    tokens_[(primero_ + cantidad_) % 3] = std::move(token);
    ++cantidad_;
}

TToken TPilaTokens::Sacar() {
    // Needs a non-empty ring, because cantidad_ is unsigned and would wrap.
    TToken t = std::move(tokens_[primero_]);
    primero_ = (primero_ + 1) % 3;
    --cantidad_;
    return t;
}

void TPilaTokens::Vaciar() {
    primero_ = 0;
    cantidad_ = 0;
}

} // namespace vintara
