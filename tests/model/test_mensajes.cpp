/*
 * Exercises the lookup of a message text by code, language and folder. The language picks the
 * table file, and a missing table or an unknown language gives a fixed text instead of an error.
 * Only the Catalan table is searched for the code. The cases write small tables into a temporary
 * folder, while others read the installed one.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "model/Mensajes.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;

namespace {

const char* const kCodigos[] = {"1001", "1002", "2002", "2004", "2005", "2007",
                                "2008", "2011", "2013", "2017", "2020", "2023"};

} // namespace

TEST(Mensajes, TextosFijosSinTablaOIdiomaDesconocido) {
    test::CarpetaTemporal t;
    // The unknown language decides the answer in an empty folder and, below, in the installed one
    // alike.
    EXPECT_EQ(ObtenerMensaje("2005", "en", t.ruta()), "Idioma no definido.");
    EXPECT_EQ(ObtenerMensaje("2005", "", test::Recursos()), "Idioma no definido.");
    EXPECT_EQ(ObtenerMensaje("2005", "cat", t.ruta()), "No es troba la llibrería Zuldor_ca.msg");
    EXPECT_EQ(ObtenerMensaje("2005", "es", t.ruta()), "No se encuentra la libreria Zuldor_sp.msg");
    // A folder in place of the table is no table.
    std::filesystem::create_directory(t / "Zuldor_ca.msg");
    EXPECT_EQ(ObtenerMensaje("2005", "cat", t.ruta()), "No es troba la llibrería Zuldor_ca.msg");
}

TEST(Mensajes, CastellanoSoloCompruebaLaPresencia) {
    test::CarpetaTemporal t;
    // The table does hold 2005, yet the lookup still answers "No Definido": for "es" the file only
    // has to exist.
    test::EscribirTodo(t / "Zuldor_sp.msg", "2005\tTexto\n");
    for (const char* codigo : kCodigos)
        EXPECT_EQ(ObtenerMensaje(codigo, "es", t.ruta()), "No Definido") << codigo;
    // With "cat" a code like this throws; here it is never parsed.
    EXPECT_EQ(ObtenerMensaje("no-es-numero", "es", t.ruta()), "No Definido");
    EXPECT_EQ(ObtenerMensaje("2005", "es", test::Recursos()), "No Definido");
}

TEST(Mensajes, TablaCatalanaInstalada) {
    for (const char* codigo : kCodigos) {
        const std::string texto = ObtenerMensaje(codigo, "cat", test::Recursos());
        EXPECT_NE(texto, "No Definido") << codigo;
        EXPECT_GT(texto.size(), 30u) << codigo;
        EXPECT_TRUE(CabeEnCp1252(texto)) << codigo; // shown in a Windows-1252 world
    }
    EXPECT_NE(ObtenerMensaje("2005", "cat", test::Recursos()).find("X1234567L"), std::string::npos);
    EXPECT_EQ(ObtenerMensaje("9999", "cat", test::Recursos()), "No Definido");
}

TEST(Mensajes, LecturaDeLaTabla) {
    test::CarpetaTemporal t;
    // Each line tries one rule: the byte order mark and CR are dropped, the first tab ends the
    // key, and lines without a tab or with a non-numeric key are skipped.
    test::EscribirTodo(t / "Zuldor_ca.msg", "\xEF\xBB\xBF# comentari\r\n"
                                            "2002\tPrimer\ttab inclòs\r\n"
                                            "\n"
                                            "línia sense tabulador\n"
                                            "2002\tRepetit\n"
                                            "abc\tClau dolenta\n"
                                            "2004\t\n"
                                            "2005\tÚltima sense salt");
    // The first of two equal keys wins, and later tabs stay in the text.
    EXPECT_EQ(ObtenerMensaje("2002", "cat", t.ruta()), "Primer\ttab inclòs");
    // Keys match by number, so 02002 finds 2002.
    EXPECT_EQ(ObtenerMensaje("02002", "cat", t.ruta()), "Primer\ttab inclòs");
    // An empty text is a found entry, not "No Definido".
    EXPECT_EQ(ObtenerMensaje("2004", "cat", t.ruta()), "");
    EXPECT_EQ(ObtenerMensaje("2005", "cat", t.ruta()), "Última sense salt");
    EXPECT_EQ(ObtenerMensaje("1", "cat", t.ruta()), "No Definido");
}

TEST(Mensajes, CodigoNoEnteroEsUnError) {
    test::CarpetaTemporal t;
    test::EscribirTodo(t / "Zuldor_ca.msg", "2002\tx\n");
    // The last code is all digits but too large for a 32-bit integer, and fails with the same
    // message.
    for (const char* codigo : {"abc", "", "20.02", "99999999999"}) {
        try {
            ObtenerMensaje(codigo, "cat", t.ruta());
            ADD_FAILURE() << codigo;
        } catch (const ErrorVintara& e) {
            EXPECT_NE(std::string(e.what()).find("no es un número entero"), std::string::npos);
        }
    }
}
