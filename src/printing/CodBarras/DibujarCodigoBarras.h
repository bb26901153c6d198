#pragma once
// The agency code as a barcode image: Code 128 set A, one pixel per module, 30 pixels high,
// drawn from column 1 and row 1 of a white image; nothing else is drawn.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vintara {

// 8-bit grey image, rows top to bottom (0 black, 255 white).
struct TImagenGris {
    int ancho = 0;
    int alto = 0;
    std::vector<std::uint8_t> pixeles;

    TImagenGris(int ancho, int alto);
    std::uint8_t Pixel(int x, int y) const {
        return pixeles[static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) +
                       static_cast<std::size_t>(x)];
    }
};

inline constexpr int AltoBarras = 30;
inline constexpr int MargenBarras = 1;

// Clears the image to white and draws the barcode of the text into it. Bars that would fall
// outside the image are clipped.
void DibujarCodigoBarras(TImagenGris& imagen, std::string_view texto);

} // namespace vintara
