#pragma once
#include <array>
#include <cstddef>

#include "printing/pdf/TToken.h"

namespace vintara {

// The three-token ring the lexer uses to recognise "n g R" before handing tokens out.
class TPilaTokens {
public:
    std::size_t Cantidad() const { return cantidad_; }
    bool Vacia() const { return cantidad_ == 0; }
    // i = 0 is the oldest token.
    const TToken& operator[](std::size_t i) const { return tokens_[(primero_ + i) % 3]; }
    // The ring holds at most three tokens; the caller never pushes a fourth.
    void Meter(TToken token);
    TToken Sacar();
    void Vaciar();

private:
    std::array<TToken, 3> tokens_;
    std::size_t primero_ = 0;
    std::size_t cantidad_ = 0;
};

} // namespace vintara
