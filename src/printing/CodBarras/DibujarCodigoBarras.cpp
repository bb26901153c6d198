/*
 * Paints a barcode into a grey image by walking the widths from left to right, with bars set to
 * black and spaces left white.
 */
#include "printing/CodBarras/DibujarCodigoBarras.h"

#include <algorithm>

#include "printing/CodBarras/Code128.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

TImagenGris::TImagenGris(int ancho_, int alto_) : ancho(ancho_), alto(alto_) {
    // Tested before the product is taken, so the buffer has at most 16384 x 16384 = 268435456
    // bytes.
    if (ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384)
        throw ErrorVintara("Mida d'imatge no vàlida: " + std::to_string(ancho) + " x " +
                           std::to_string(alto));
    pixeles.assign(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto), 255);
}

void DibujarCodigoBarras(TImagenGris& imagen, std::string_view texto) {
    std::fill(imagen.pixeles.begin(), imagen.pixeles.end(), std::uint8_t{255});
    // Bars cover rows 1 to 30 at most; an image one row high gets none.
    const int filaFin = std::min(imagen.alto, MargenBarras + AltoBarras);
    int x = MargenBarras;
    bool barra = true;
    for (std::uint8_t ancho : ModulosCode128A(texto)) {
        if (barra)
            for (int y = MargenBarras; y < filaFin; ++y)
                for (int i = x; i < std::min(imagen.ancho, x + ancho); ++i)
                    imagen.pixeles[static_cast<std::size_t>(y) *
                                       static_cast<std::size_t>(imagen.ancho) +
                                   static_cast<std::size_t>(i)] = 0;
        // Spaces advance x too. A one-character text takes columns 1 to 46, so 47 is the smallest
        // width that clips nothing.
        x += ancho;
        barra = !barra;
    }
}

} // namespace vintara
