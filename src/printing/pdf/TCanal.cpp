/*
 * Keeps the current window and position for every channel and moves through them with plain
 * pointers. Reads use the window until actual_ meets fin_, and then Cargar asks the concrete
 * channel for the window that holds the current position. Seeking never touches the data source
 * itself.
 */
#include "printing/pdf/TCanal.h"

#include <algorithm>
#include <limits>

namespace vintara {

void TCanal::Posicionar(std::int64_t posicion) {
    if (inicio_ != nullptr && posicion >= base_ && posicion <= base_ + (fin_ - inicio_)) {
        actual_ = inicio_ + (posicion - base_);
        return;
    }
    base_ = posicion;
    // Equal null pointers make the next read call Cargar, while Posicion still returns base_.
    inicio_ = actual_ = fin_ = nullptr;
}

void TCanal::PosicionarDesdeFinal(std::int64_t desplazamiento) {
    // Saturate instead of overflowing: any far-away position reads as the end anyway.
    constexpr auto maximo = std::numeric_limits<std::int64_t>::max() / 2;
    desplazamiento = std::clamp(desplazamiento, -maximo, maximo);
    // Negative offsets go back from the end: -10 in 1000 bytes gives 990.
    Posicionar(tamano_ + desplazamiento);
}

bool TCanal::Cargar() {
    const std::int64_t posicion = Posicion();
    if (posicion < 0 || posicion >= tamano_)
        return false;
    const unsigned char* inicio = nullptr;
    const unsigned char* fin = nullptr;
    const std::int64_t base = Ventana(posicion, inicio, fin);
    // The window must contain the position, otherwise actual_ would point outside it.
    if (fin == inicio || posicion < base || posicion >= base + (fin - inicio))
        return false;
    inicio_ = inicio;
    fin_ = fin;
    base_ = base;
    actual_ = inicio_ + (posicion - base);
    return true;
}

bool TCanal::LeerRestoCadena(std::string& texto) {
    // Depth starts at 1 for the parenthesis already read: in "a(b)c)" it goes to 2, back to 1, and
    // ends at 0.
    int nivel = 1;
    unsigned char c = 0;
    while (LeerByte(c)) {
        texto += static_cast<char>(c);
        if (c == '\\') {
            if (!LeerByte(c))
                return false;
            texto += static_cast<char>(c);
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')' && --nivel == 0) {
            return true;
        }
    }
    return false;
}

bool TCanal::LeerBloque(std::int64_t n, std::string& destino) {
    const std::int64_t posicion = Posicion();
    // Comparing n with the remainder avoids the overflow that posicion + n could cause.
    if (n < 0 || posicion < 0 || posicion > tamano_ || n > tamano_ - posicion) {
        Posicionar(tamano_);
        return false;
    }
    destino.clear();
    destino.reserve(static_cast<std::size_t>(n));
    while (static_cast<std::int64_t>(destino.size()) < n) {
        if (actual_ == fin_ && !Cargar()) {
            Posicionar(tamano_);
            return false;
        }
        const auto falta = n - static_cast<std::int64_t>(destino.size());
        // Copies up to the end of the window, so a block may span several.
        const auto trozo = std::min<std::int64_t>(falta, fin_ - actual_);
        destino.append(reinterpret_cast<const char*>(actual_), static_cast<std::size_t>(trozo));
        actual_ += trozo;
        leidos_ += trozo;
    }
    return true;
}

} // namespace vintara
