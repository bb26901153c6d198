/*
 * Runs the barcode command through test::Cli and checks its exit code, its output and the files it
 * leaves. The PNG is taken apart by hand: Entero reads the sizes, the pixel data is inflated, and
 * one row is turned back into bar and space widths to compare with ModulosCode128A. The failing
 * calls share one folder, which must still be empty after the last of them.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "printing/CodBarras/Code128.h"
#include "storage/Utilidades/Zlib.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

std::uint32_t Entero(const std::string& s, std::size_t p) {
    // PNG stores integers high byte first. Each char goes through uint8_t because a signed char
    // such as 0xFF would widen to all ones and spoil the higher bytes.
    return (std::uint32_t(std::uint8_t(s[p])) << 24) |
           (std::uint32_t(std::uint8_t(s[p + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[p + 2])) << 8) | std::uint32_t(std::uint8_t(s[p + 3]));
}

} // namespace

TEST(CliBarcode, PngConElPatronYMedidas) {
    test::CarpetaTemporal tmp;
    const auto r = test::Cli({"barcode", "VNT13-0000000001", (tmp / "b.png").string(), "--width",
                              "283", "--height", "40"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, (tmp / "b.png").string() + "\n");
    const std::string png = test::LeerTodo(tmp / "b.png");
    ASSERT_EQ(png.substr(1, 3), "PNG");
    // The signature, chunk length and chunk type take 16 bytes, so the width starts at 16 and the
    // height at 20.
    const std::uint32_t ancho = Entero(png, 16), alto = Entero(png, 20);
    EXPECT_EQ(ancho, 283u);
    EXPECT_EQ(alto, 40u);
    // One IDAT chunk: filter byte + one grey byte per pixel, row by row.
    const std::size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    const std::string crudo = DescomprimirZlib(png.substr(idat + 4, Entero(png, idat - 4)));
    ASSERT_EQ(crudo.size(), (ancho + 1) * alto);
    std::vector<std::uint8_t> runs;
    const std::size_t fila = 1 * (ancho + 1) + 1; // row 1, after the filter byte
    EXPECT_EQ(crudo[fila], '\xFF') << "column 0 is white";
    bool negro = true;
    int n = 0;
    // A width is stored only when the colour changes, so the white after the last bar is never
    // added. The 16 characters take 211 modules, columns 1 to 211, and column 212 closes the last
    // bar.
    for (std::size_t x = 1; x < ancho; ++x) {
        const bool p = crudo[fila + x] == '\0';
        if (p == negro) {
            ++n;
        } else {
            runs.push_back(static_cast<std::uint8_t>(n));
            negro = p;
            n = 1;
        }
    }
    EXPECT_EQ(runs, ModulosCode128A("VNT13-0000000001"));
    EXPECT_EQ(test::Cli({"barcode", "X", (tmp / "b.jpg").string()}).codigo, 0);
    EXPECT_EQ(test::LeerTodo(tmp / "b.jpg").substr(0, 2), "\xFF\xD8");
}

TEST(CliBarcode, UsoIncorrectoNoEscribeNada) {
    test::CarpetaTemporal tmp;
    // 2: not understood; 1: understood, but the image cannot be written there.
    const std::pair<std::vector<std::string>, int> casos[] = {
        {{"barcode", "X", (tmp / "b.gif").string()}, 2},
        {{"barcode", "X"}, 2},
        {{"barcode", "X", (tmp / "b.png").string(), "--width", "0"}, 2},
        {{"barcode", "X", (tmp / "b.png").string(), "--height", "abc"}, 2},
        {{"barcode", "X", (tmp / "b.png").string(), "--width"}, 2},
        {{"barcode", "X", (tmp / "no-existeix" / "b.png").string()}, 1},
    };
    for (const auto& [c, codigo] : casos) {
        const auto r = test::Cli(c);
        EXPECT_EQ(r.codigo, codigo) << c.back();
        EXPECT_FALSE(r.err.empty()) << c.back();
    }
    EXPECT_EQ(test::ListarCarpeta(tmp.ruta()), "");
}
