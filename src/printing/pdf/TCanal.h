#pragma once
// The byte source the lexer reads from. Bytes are served from a window that the concrete
// channel fills (the whole block for memory, an aligned block of the file otherwise), so
// reading one byte is an inline pointer step and scanning backwards stays linear.
#include <cstdint>
#include <string>

namespace vintara {

class TCanal {
public:
    virtual ~TCanal() = default;
    TCanal(const TCanal&) = delete;
    TCanal& operator=(const TCanal&) = delete;

    std::int64_t Tamano() const { return tamano_; }
    std::int64_t Posicion() const { return base_ + (actual_ - inicio_); }
    // Any position is accepted; outside the data every read reports the end.
    void Posicionar(std::int64_t posicion);
    void PosicionarDesdeFinal(std::int64_t desplazamiento);

    // False at the end of the data.
    bool LeerByte(unsigned char& byte) {
        if (actual_ == fin_ && !Cargar())
            return false;
        byte = *actual_++;
        ++leidos_;
        return true;
    }
    // Rest of a literal string whose "(" was already read: appends up to and including the
    // ")" that balances it; a backslash takes the byte after it literally. False at the end.
    bool LeerRestoCadena(std::string& texto);
    // Exactly n bytes into destino. When fewer remain (or n is negative) nothing is read,
    // the position moves to the end and the answer is false.
    bool LeerBloque(std::int64_t n, std::string& destino);

    // Bytes delivered so far, counting re-reads after seeks: the measure of the work done.
    std::int64_t BytesLeidos() const { return leidos_; }

protected:
    TCanal() = default;
    // Makes [inicio, fin) a window of the data that holds position; only called with
    // 0 <= position < Tamano(). Returns the position of inicio; fin > inicio on success,
    // fin == inicio when the data cannot be read any more.
    virtual std::int64_t Ventana(std::int64_t posicion, const unsigned char*& inicio,
                                 const unsigned char*& fin) = 0;
    std::int64_t tamano_ = 0;

private:
    bool Cargar();

    const unsigned char* inicio_ = nullptr;
    const unsigned char* actual_ = nullptr;
    const unsigned char* fin_ = nullptr;
    std::int64_t base_ = 0;
    std::int64_t leidos_ = 0;
};

} // namespace vintara
