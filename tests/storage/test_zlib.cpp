/*
 * Checks zlib compression and decompression as whole strings, as Base64, from a file and piece by
 * piece. The library's own compress2 and uncompress serve as the independent reference, so the
 * output is held to the standard format and not just to a round trip. Failures are compared as
 * text through Mensaje, which turns a thrown ErrorVintara into its message. The streaming classes
 * are driven in order: add pieces then finish, or read until 0 comes back.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "Soporte.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Zlib.h"

using namespace vintara;

namespace {

// Returns the error's text, or a fixed marker when nothing is thrown, so a missing error shows up
// as a mismatch. Exceptions of unrelated types pass through and fail the test.
std::string Mensaje(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErrorVintara& e) {
        return e.what();
    }
    return "(sin error)";
}

} // namespace

TEST(Zlib, IdaYVuelta) {
    const std::string texto = "<solicitud>Sol·licitud ÀÉ</solicitud>" + std::string(5000, 'x');
    const std::string comprimido = ComprimirZlib(texto);
    // Fatal on failure, because the next checks index the first two bytes.
    ASSERT_GE(comprimido.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(comprimido[0]), 0x78); // zlib header, deflate 32K
    // The two header bytes, read as a big-endian number, must be a multiple of 31: 0x78 0x9C is
    // 30876 = 31 * 996.
    EXPECT_EQ((static_cast<unsigned char>(comprimido[0]) * 256 +
               static_cast<unsigned char>(comprimido[1])) %
                  31,
              0);
    EXPECT_EQ(ComprimirBase64(texto), CodificarBase64(comprimido));
    EXPECT_EQ(DescomprimirBase64(ComprimirBase64(texto)), texto);
    EXPECT_EQ(DescomprimirBase64(ComprimirBase64("")), "");

    // Decompressible by plain zlib too: the format is the standard one.
    std::string salida(texto.size(), '\0');
    // In: the room available; out: the bytes written.
    uLongf largo = salida.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(salida.data()), &largo,
                         reinterpret_cast<const Bytef*>(comprimido.data()), comprimido.size()),
              Z_OK);
    EXPECT_EQ(salida, texto);
}

TEST(Zlib, ComprimirFichero) {
    test::CarpetaTemporal t;
    // The explicit length keeps the embedded zero byte, where a plain C string would end.
    test::EscribirTodo(t / "f.pdf", std::string("%PDF\0\xFF", 6));
    EXPECT_EQ(DescomprimirBase64(ComprimirFicheroBase64(t / "f.pdf")),
              std::string("%PDF\0\xFF", 6));
    EXPECT_EQ(Mensaje([&] { ComprimirFicheroBase64(t / "no"); }),
              "No es pot llegir el fitxer " + (t / "no").string() + ": no existeix.");
}

TEST(Zlib, ErroresConElMensajeDeZlib) {
    const std::string bueno = ComprimirZlib(std::string(1000, 'a'));
    std::string cabecera = bueno;
    // Adding 1 to the first byte adds 256 to the header number, which shifts its remainder by 8,
    // so the multiple of 31 is lost.
    cabecera[0] = 0x79;
    std::string datos = bueno;
    datos[5] ^= 0x55;
    const std::string prefijo = "Error al descomprimir cadena ZLIB:";
    EXPECT_EQ(Mensaje([&] { DescomprimirZlib(cabecera); }), prefijo + "incorrect header check");
    EXPECT_EQ(Mensaje([&] { DescomprimirZlib(""); }), prefijo + "buffer error");
    // Cuts into the four-byte checksum at the end, so the stream never completes.
    EXPECT_EQ(Mensaje([&] { DescomprimirZlib(bueno.substr(0, bueno.size() - 3)); }),
              prefijo + "buffer error");
    // For bad Base64 and for damaged data only the prefix is fixed, not zlib's reason.
    EXPECT_EQ(Mensaje([&] { DescomprimirBase64("no es base64 !!"); }).rfind(prefijo, 0), 0u);
    EXPECT_EQ(Mensaje([&] { DescomprimirZlib(datos); }).rfind(prefijo, 0), 0u);
}

TEST(Zlib, BombaDeDescompresionSeCorta) {
    // 1 MB of zeros packs into about a kilobyte; a limit below its size stops it.
    const std::string bomba = ComprimirZlib(std::string(1 << 20, '\0'));
    EXPECT_LT(bomba.size(), 2000u);
    // The limit is inclusive: exactly 1048576 bytes pass, one less is refused.
    EXPECT_EQ(DescomprimirZlib(bomba, 1 << 20).size(), 1u << 20);
    EXPECT_EQ(Mensaje([&] { DescomprimirZlib(bomba, (1 << 20) - 1); }),
              "Error al descomprimir cadena ZLIB:uncompressed data exceeds the size limit");
}

// Compressed piece by piece, the stream is byte for byte zlib's own one-call compression of
// the whole, wherever the pieces are cut: the send package is pinned by that.
TEST(Zlib, PorPiezasComoEntero) {
    std::string texto;
    // The numbers jump about to vary the rows: row 1 gives 7919, row 13 gives 102947 % 100003 =
    // 2944. The literal is split after \xEF because the d that follows would be read as another
    // hex digit.
    for (int i = 0; i < 40000; ++i)
        texto += "<tr><td>F" + std::to_string(i * 7919 % 100003) +
                 "</td><td>Prove\xEF"
                 "dor</td></tr>\r\n";
    uLongf largo = compressBound(texto.size());
    std::string referencia(largo, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(referencia.data()), &largo,
                        reinterpret_cast<const Bytef*>(texto.data()), texto.size(),
                        Z_DEFAULT_COMPRESSION),
              Z_OK);
    // compressBound gave an upper bound; compress2 has since set largo to the real size.
    referencia.resize(largo);
    EXPECT_EQ(ComprimirZlib(texto), referencia);
    for (std::size_t pieza :
         {std::size_t{1}, std::size_t{7}, std::size_t{4093}, std::size_t{65536}, texto.size()}) {
        std::string salida;
        std::size_t llamadas = 0;
        TCompresionZlib z([&](std::string_view p) {
            salida += p;
            ++llamadas;
        });
        for (std::size_t i = 0; i < texto.size(); i += pieza)
            z.Anadir(std::string_view(texto).substr(i, pieza));
        // The stream is complete only after this call, and further input is then refused.
        z.Terminar();
        EXPECT_EQ(salida, referencia) << pieza;
        EXPECT_GT(llamadas, 0u);
        EXPECT_THROW(z.Anadir("x"), ErrorVintara);
    }
    // Read back a few bytes at a time, and stopped at a limit below its size.
    TDescompresionZlib d(referencia);
    std::string leido;
    char trozo[7];
    while (const std::size_t n = d.Leer(trozo, sizeof trozo))
        leido.append(trozo, n);
    EXPECT_EQ(leido, texto);
    // Reading past the end keeps returning 0.
    EXPECT_EQ(d.Leer(trozo, sizeof trozo), 0u);
    TDescompresionZlib limitado(referencia, texto.size() - 1);
    // The limited reader was built outside Mensaje, so the error has to come from reading, not
    // from the constructor.
    EXPECT_EQ(Mensaje([&] {
                  while (limitado.Leer(trozo, sizeof trozo) > 0) {
                  }
              }),
              "Error al descomprimir cadena ZLIB:uncompressed data exceeds the size limit");
    std::string vacio;
    TCompresionZlib z([&](std::string_view p) { vacio += p; });
    // Finishing without adding anything must still yield a valid empty stream.
    z.Terminar();
    EXPECT_EQ(vacio, ComprimirZlib(""));
}
