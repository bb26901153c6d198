#pragma once
// Encoding of grey images for embedding in pages (JPEG, through libjpeg) and for saving
// (PNG, for tools that want lossless bars).
#include <string>

#include "printing/CodBarras/DibujarCodigoBarras.h"

namespace vintara {

// Baseline JPEG bytes. A high quality keeps the module edges sharp enough for readers.
std::string CodificarJpeg(const TImagenGris& imagen, int calidad = 95);
// 8-bit greyscale PNG bytes.
std::string CodificarPng(const TImagenGris& imagen);

} // namespace vintara
