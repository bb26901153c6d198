/*
 * Encodes a grey image, one byte per pixel with rows packed top to bottom, as JPEG or PNG bytes in
 * a string. The JPEG path drives libjpeg into a memory buffer and turns its fatal errors into
 * ErrorVintara. The PNG path is assembled by hand from filtered rows, compressed and wrapped in
 * chunks.
 */
#include "printing/CodBarras/ImagenJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <zlib.h>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Zlib.h"

namespace vintara {

namespace {

struct ErrorJpeg {
    // Must stay the first member: SalirJpeg casts libjpeg's pointer to it back to the whole
    // ErrorJpeg.
    jpeg_error_mgr base;
    std::jmp_buf salto;
    char mensaje[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never returns, and its default one ends the process, so this
// jumps back to CodificarJpeg.
void SalirJpeg(j_common_ptr c) {
    auto* e = reinterpret_cast<ErrorJpeg*>(c->err);
    (*c->err->format_message)(c, e->mensaje);
    std::longjmp(e->salto, 1);
}

// Most significant byte first, as PNG stores integers: 300 becomes 00 00 01 2C.
void AnadirEntero(std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length counts the data alone, while the CRC covers type and data.
void AnadirBloque(std::string& png, const char* tipo, const std::string& datos) {
    AnadirEntero(png, static_cast<std::uint32_t>(datos.size()));
    std::string cuerpo(tipo, 4);
    cuerpo += datos;
    png += cuerpo;
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(cuerpo.data()), static_cast<uInt>(cuerpo.size()));
    AnadirEntero(png, static_cast<std::uint32_t>(crc));
}

} // namespace

std::string CodificarJpeg(const TImagenGris& imagen, int calidad) {
    jpeg_compress_struct c{};
    ErrorJpeg error{};
    unsigned char* memoria = nullptr;
    unsigned long tamano = 0;
    c.err = jpeg_std_error(&error.base);
    // Set after jpeg_std_error, which fills in every handler.
    error.base.error_exit = SalirJpeg;
    // No C++ object with a destructor lives between setjmp and the libjpeg calls.
    if (setjmp(error.salto)) {
        jpeg_destroy_compress(&c);
        std::free(memoria);
        throw ErrorVintara(std::string("Error codificant la imatge JPEG: ") + error.mensaje);
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &memoria, &tamano);
    c.image_width = static_cast<JDIMENSION>(imagen.ancho);
    c.image_height = static_cast<JDIMENSION>(imagen.alto);
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
    // Reads in_color_space, and resets the quality, so it belongs between the two.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, calidad, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW fila = const_cast<JSAMPROW>(imagen.pixeles.data() +
                                             static_cast<std::size_t>(c.next_scanline) *
                                                 static_cast<std::size_t>(imagen.ancho));
        jpeg_write_scanlines(&c, &fila, 1);
    }
    // Flushes the output and sets the final memoria and tamano, which the copy below relies on.
    jpeg_finish_compress(&c);
    std::string r(reinterpret_cast<const char*>(memoria), tamano);
    jpeg_destroy_compress(&c);
    std::free(memoria);
    return r;
}

std::string CodificarPng(const TImagenGris& imagen) {
    std::string crudo;
    // One extra byte per row for its filter: 300 x 37 pixels take 37 * 301 = 11137 bytes.
    crudo.reserve(static_cast<std::size_t>(imagen.alto) *
                  (static_cast<std::size_t>(imagen.ancho) + 1));
    for (int y = 0; y < imagen.alto; ++y) {
        crudo += '\0'; // filter: none
        crudo.append(reinterpret_cast<const char*>(imagen.pixeles.data()) +
                         static_cast<std::size_t>(y) * static_cast<std::size_t>(imagen.ancho),
                     static_cast<std::size_t>(imagen.ancho));
    }
    std::string cabecera;
    AnadirEntero(cabecera, static_cast<std::uint32_t>(imagen.ancho));
    AnadirEntero(cabecera, static_cast<std::uint32_t>(imagen.alto));
    // The explicit length keeps the zero bytes, completing the 13 bytes of IHDR.
    cabecera += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit grey, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    AnadirBloque(png, "IHDR", cabecera);
    AnadirBloque(png, "IDAT", ComprimirZlib(crudo));
    AnadirBloque(png, "IEND", "");
    return png;
}

} // namespace vintara
