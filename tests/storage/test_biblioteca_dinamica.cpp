// Libraries opened at first use: functions resolved into their pointers, a missing library
// or function named in the message with nothing half filled, and a library made to count as
// missing on a working installation, whatever was loaded before.
#include <gtest/gtest.h>
#include <zlib.h>

#include "Soporte.h"
#include "server/BibliotecaCurl.h"
#include "storage/Utilidades/BibliotecaDinamica.h"

using namespace vintara;

namespace {

// The library's file name and the package that messages tell the user to install. It stands at
// namespace scope as a constant so that it can also be a template argument below.
constexpr TBibliotecaSistema kZlib{"libz.so.1", "zlib1g"};

// The pointer types come from zlib's own header, so a call through them is checked against the
// real prototypes. They start as null, which lets a test see that a failed load filled nothing.
struct FuncionesZlib {
    decltype(&zlibVersion) version = nullptr;
    decltype(&crc32) crc = nullptr;
};

Estado CargarZlib(FuncionesZlib& f) {
    return AbrirBiblioteca(kZlib, {Simbolo("zlibVersion", f.version), Simbolo("crc32", f.crc)});
}

} // namespace

TEST(BibliotecaDinamica, ResuelveLasFuncionesYLasLlama) {
    FuncionesZlib f;
    ASSERT_TRUE(CargarZlib(f));
    EXPECT_STREQ(f.version(), zlibVersion());
    const unsigned char abc[] = {'a', 'b', 'c'};
    // The CRC-32 of "abc" starting from 0; a pointer bound to another function would not give it.
    EXPECT_EQ(f.crc(0, abc, 3), 0x352441c2u);
}

TEST(BibliotecaDinamica, LoQueFaltaSeNombraYNoSeLlenaNada) {
    // In the second case zlibVersion does exist in the library, yet its pointer must stay null
    // too: the functions are filled in together or not at all.
    struct Caso {
        const char* nombre;
        TBibliotecaSistema biblioteca;
        const char* funcion;
        std::string mensaje;
    } casos[] = {
        {"missing library",
         {"libvintara-inexistent.so.7", "libvintara-inexistent7"},
         "zlibVersion",
         "falta la biblioteca del sistema libvintara-inexistent.so.7 (paquet "
         "libvintara-inexistent7)"},
        {"missing function", kZlib, "vintara_no_existeix",
         "la biblioteca del sistema libz.so.1 (paquet zlib1g) és massa antiga: no té la funció "
         "vintara_no_existeix"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FuncionesZlib f;
        const Estado e = AbrirBiblioteca(
            c.biblioteca, {Simbolo("zlibVersion", f.version), Simbolo(c.funcion, f.crc)});
        ASSERT_FALSE(e);
        EXPECT_EQ(e.error(), c.mensaje);
        EXPECT_EQ(f.version, nullptr);
        EXPECT_EQ(f.crc, nullptr);
    }
}

TEST(BibliotecaDinamica, LaVariableLaHaceAusenteAunqueYaEsteCargada) {
    using Cargada = Resultado<const FuncionesZlib*> (*)();
    const Cargada zlib = BibliotecaCargada<FuncionesZlib, kZlib, CargarZlib>;
    ASSERT_TRUE(zlib());
    const char* motivo = nullptr;
    // Both libraries are loaded before the variable is set, so the block below shows that an
    // earlier success is not simply repeated.
    ASSERT_NE(Curl(&motivo), nullptr) << motivo;
    {
        // A list separated by colons, in force while this object lives; after the block Curl
        // answers again.
        test::BibliotecasAusentes a("libalgo.so.1:libz.so.1:libcurl.so.4");
        const auto r = zlib();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), "falta la biblioteca del sistema libz.so.1 (paquet zlib1g)");
        FuncionesZlib f;
        EXPECT_FALSE(CargarZlib(f));
        EXPECT_EQ(Curl(&motivo), nullptr);
        EXPECT_STREQ(motivo, "falta la biblioteca del sistema libcurl.so.4 (paquet libcurl4)");
    }
    // A name has to match whole: a shorter, longer or prefixed one does not hide libz.so.1.
    for (const char* otras : {"libz.so", "libz.so.1.2", "xlibz.so.1", ""}) {
        test::BibliotecasAusentes a(otras);
        EXPECT_TRUE(zlib()) << otras;
    }
    EXPECT_NE(Curl(&motivo), nullptr);
}
