/*
 * Checks the Code 128 barcode at each stage: character values, module widths, the drawn grey
 * image, and its JPEG and PNG encodings. LeerRuns turns a pixel row back into widths, so a drawn
 * or decoded image can be compared directly with ModulosCode128A, the reference for the drawing
 * tests. DecodificarJpeg uses libjpeg to bring an encoded image back to the same image type. The
 * last test hands the picture to zbarimg, which confirms the text independently of that reference.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "Soporte.h"
#include "printing/CodBarras/Code128.h"
#include "printing/CodBarras/DibujarCodigoBarras.h"
#include "printing/CodBarras/ImagenJpeg.h"

using namespace vintara;

namespace {

// Widths of the runs of row y from column x0 on (bar first), up to the last bar.
std::vector<std::uint8_t> LeerRuns(const TImagenGris& im, int y, int x0) {
    std::vector<std::uint8_t> runs;
    // Counting starts as if inside a bar with width 0. If column x0 is white, the first entry is
    // therefore 0, and a wholly white row gives just {0}; the drawing test uses this to recognise
    // blank rows.
    bool negro = true;
    int n = 0;
    for (int x = x0; x < im.ancho; ++x) {
        // JPEG is lossy and returns greys near black and white, so the middle of the range decides
        // instead of an exact value.
        const bool p = im.Pixel(x, y) < 128;
        if (p == negro) {
            ++n;
        } else {
            runs.push_back(static_cast<std::uint8_t>(n));
            negro = p;
            n = 1;
        }
    }
    // A bar that reaches the right edge has no colour change to close it and is added here;
    // trailing white is dropped.
    if (negro)
        runs.push_back(static_cast<std::uint8_t>(n));
    return runs;
}

TImagenGris DecodificarJpeg(const std::string& jpeg) {
    jpeg_decompress_struct d{};
    jpeg_error_mgr e{};
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&d, TRUE);
    // The order matters: reading the header sets the default output colour space, so grey is
    // chosen after it, and the output sizes used below are valid only once decompression has
    // started. Grey output means one byte per pixel, which the row pointer below relies on.
    d.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&d);
    TImagenGris im(static_cast<int>(d.output_width), static_cast<int>(d.output_height));
    while (d.output_scanline < d.output_height) {
        JSAMPROW fila = im.pixeles.data() + d.output_scanline * d.output_width;
        jpeg_read_scanlines(&d, &fila, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return im;
}

int Modulos(const std::vector<std::uint8_t>& runs) {
    int s = 0;
    for (auto r : runs)
        s += r;
    return s;
}

} // namespace

TEST(Code128, AnchoYValoresDeControl) {
    // Each character takes 11 modules and the stop 13. Start and check are always there, so an
    // empty text gives 2*11 + 13 = 35 and 16 characters give 18*11 + 13 = 211. An empty valores
    // skips the value check.
    struct Caso {
        const char* texto;
        int modulos;
        std::vector<int> valores;
    };
    // Values by hand from code set A: "A" is 33; check = (103 + 1*33) % 103 = 33.
    const Caso casos[] = {
        {"", 35, {103, 0}},
        {"A", 46, {103, 33, 33}},
        {"VNT13-", 101, {103, 54, 46, 52, 17, 19, 13, (103 + 54 + 92 + 156 + 68 + 95 + 78) % 103}},
        {"VNT13-0123456789", 211, {}},
    };
    for (const auto& c : casos) {
        const auto m = ModulosCode128A(c.texto);
        EXPECT_EQ(Modulos(m), c.modulos) << c.texto;
        EXPECT_EQ(m.size() % 6, 1u) << c.texto; // 6 runs per character, 7 for the stop
        for (auto r : m)
            EXPECT_TRUE(r >= 1 && r <= 4) << c.texto;
        if (!c.valores.empty()) {
            EXPECT_EQ(ValoresCode128A(c.texto), c.valores) << c.texto;
        }
    }
    // Start A and stop patterns as the standard draws them.
    const auto m = ModulosCode128A("");
    EXPECT_EQ(std::vector<std::uint8_t>(m.begin(), m.begin() + 6),
              (std::vector<std::uint8_t>{2, 1, 1, 4, 1, 2}));
    EXPECT_EQ(std::vector<std::uint8_t>(m.end() - 7, m.end()),
              (std::vector<std::uint8_t>{2, 3, 3, 1, 1, 1, 2}));
}

TEST(Code128, CaracteresFueraDelJuegoASonEspacios) {
    EXPECT_EQ(ModulosCode128A("vnt13-x"), ModulosCode128A("   13- "));
    EXPECT_EQ(ModulosCode128A("A\xE9Z"), ModulosCode128A("A Z"));
    // Without this, an encoder that turned everything into spaces would pass the two checks above.
    EXPECT_NE(ModulosCode128A("ABC"), ModulosCode128A("ABD"));
}

TEST(DibujarCodigoBarras, UnModuloPorPixelTreintaDeAltoDesdeColumnaYFilaUno) {
    // Both widths leave white to the right of column 211, and the bars must not stretch to fill
    // the wider one.
    for (int ancho : {283, 300}) {
        TImagenGris im(ancho, 37);
        DibujarCodigoBarras(im, "VNT13-0000000001");
        const auto esperado = ModulosCode128A("VNT13-0000000001");
        for (int y = 0; y < im.alto; ++y) {
            EXPECT_EQ(im.Pixel(0, y), 255);
            if (y >= 1 && y <= 30)
                EXPECT_EQ(LeerRuns(im, y, 1), esperado) << "fila " << y;
            else
                EXPECT_TRUE(LeerRuns(im, y, 1).empty() || LeerRuns(im, y, 1)[0] == 0)
                    << "fila " << y;
        }
        // The last bar ends at column 211; everything to its right is white.
        EXPECT_EQ(im.Pixel(211, 15), 0);
        for (int x = 212; x < ancho; ++x)
            ASSERT_EQ(im.Pixel(x, 15), 255) << x;
    }
    // Redrawing starts from a blank picture.
    TImagenGris im(300, 37);
    // The longer code goes first, so any bars left from it would push the sum above 35.
    DibujarCodigoBarras(im, "VNT13-9999999999");
    DibujarCodigoBarras(im, "");
    EXPECT_EQ(Modulos(LeerRuns(im, 10, 1)), 35);
}

TEST(DibujarCodigoBarras, JpegConservaElPatron) {
    TImagenGris im(300, 37);
    DibujarCodigoBarras(im, "VNT13-0123456789");
    const std::string jpeg = CodificarJpeg(im);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
    const auto leida = DecodificarJpeg(jpeg);
    ASSERT_EQ(leida.ancho, 300);
    ASSERT_EQ(leida.alto, 37);
    // First, middle and last barcode rows. The outer two share their 8x8 JPEG blocks with white
    // rows, where the loss could blur the bars most.
    for (int y : {1, 15, 30})
        EXPECT_EQ(LeerRuns(leida, y, 1), ModulosCode128A("VNT13-0123456789")) << y;
}

// An outside reader decodes what we draw (zbar needs a quiet zone and a few pixels per
// module, so the bars are copied into a wider margin and scaled up).
TEST(DibujarCodigoBarras, LectorExternoLoDescodifica) {
    const std::string zbar = "/usr/bin/zbarimg";
    if (!std::filesystem::exists(zbar))
        GTEST_SKIP() << "zbarimg not installed";
    test::CarpetaTemporal tmp;
    for (const char* texto : {"VNT13-0123456789", "VNT13-", "ABC 12"}) {
        TImagenGris im(300, 37);
        DibujarCodigoBarras(im, texto);
        const int escala = 3, margen = 40;
        TImagenGris grande(im.ancho * escala + 2 * margen, im.alto * escala + 2 * margen);
        for (int y = 0; y < grande.alto; ++y)
            for (int x = 0; x < grande.ancho; ++x) {
                // Maps each large pixel back to its source: x = 43 gives (43 - 40) / 3 = 1.
                // Division truncates towards zero, so x = 39 would give 0 and not a negative
                // column; hence the separate test against margen.
                const int sx = (x - margen) / escala, sy = (y - margen) / escala;
                if (x >= margen && y >= margen && sx < im.ancho && sy < im.alto)
                    grande.pixeles[static_cast<std::size_t>(y * grande.ancho + x)] =
                        im.Pixel(sx, sy);
            }
        test::EscribirTodo(tmp / "b.png", CodificarPng(grande));
        const auto r = test::Ejecutar({zbar, "-q", "--raw", (tmp / "b.png").string()});
        EXPECT_EQ(r.out, std::string(texto) + "\n") << r.err;
    }
}
