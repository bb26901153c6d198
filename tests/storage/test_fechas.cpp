/*
 * Checks the conversions among date text, TFecha and day serials, and the form check ValidarFecha.
 * Each test walks a table and names the failing entry in its message. Refusals by TextoAFecha
 * arrive as ErrorVintara, while ValidarFecha reports through its result and rewrites both of its
 * arguments.
 */
#include <gtest/gtest.h>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Fechas.h"

using namespace vintara;

TEST(Fechas, TextoAFechaLeeDiaMesAnyo) {
    struct Caso {
        const char* texto;
        TFecha fecha;
    };
    // Two-digit years pivot at 50: "49" gives 2049 and "50" gives 1950. Three digits are taken
    // literally, so "999" is the year 999.
    const Caso casos[] = {
        {"01/02/2011", {2011, 2, 1}},     {"1-2-2011", {2011, 2, 1}}, {"1/2/11", {2011, 2, 1}},
        {"31/12/49", {2049, 12, 31}},     {"1/1/50", {1950, 1, 1}},   {"29/02/2012", {2012, 2, 29}},
        {" 5 / 6 / 2010 ", {2010, 6, 5}}, {"1/1/999", {999, 1, 1}},   {"29/2/2000", {2000, 2, 29}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoAFecha(c.texto), c.fecha) << c.texto;
}

TEST(Fechas, TextoAFechaRechazaCon1002) {
    // 1900 is no leap year, being a century not divisible by 400, unlike 2000 above.
    for (const char* t : {"31/02/2011", "29/02/2011", "29/02/1900", "00/01/2011", "1/13/2011", "",
                          "1/2", "1/2/3/4", "a/2/2011", "1//2011", "001/2/2011", "1/2/20111",
                          "1/2/0000", "+1/2/2011", "1.2.2011", "1/2/2011 10:00"}) {
        try {
            TextoAFecha(t);
            ADD_FAILURE() << "sin error: " << t;
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), "1002") << t;
        }
    }
}

TEST(Fechas, FechaATextoYSerial) {
    EXPECT_EQ(FechaATexto({2011, 2, 1}), "01/02/2011");
    EXPECT_EQ(FechaATexto({999, 1, 1}), "01/01/0999");
    EXPECT_EQ(SerialFecha({1899, 12, 30}), 0);
    EXPECT_EQ(SerialFecha({1900, 1, 1}), 2);
    EXPECT_EQ(SerialFecha({2012, 7, 6}), 41096);
    // Serial 0 is 30/12/1899, so 31/12/1899 is 1 and 1/1/1900 is 2. The round trip must also hold
    // for days before that origin.
    for (long s : {-700000L, -1L, 0L, 59L, 60L, 41096L, 2958465L})
        EXPECT_EQ(SerialFecha(FechaDeSerial(s)), s);
    EXPECT_LT((TFecha{1899, 12, 31}), (TFecha{1900, 1, 1}));
}

TEST(Fechas, ValidarFecha) {
    struct Caso {
        const char* entrada;
        bool valida;
        const char* codigo;
        const char* salida;
    };
    const Caso casos[] = {
        {"", true, "", ""},
        {"1-2-2011", true, "", "01/02/2011"},
        {"01/02/2011", true, "", "01/02/2011"},
        {"1/1/1900", true, "", "01/01/1900"},
        {"31/12/1899", false, "2007", "31/12/1899"},
        {"5-6-1850", false, "2007", "05/06/1850"}, // rewritten although refused
        {"31/02/2011", false, "2008", "31/02/2011"},
        {"hola", false, "2008", "hola"},
    };
    for (const auto& c : casos) {
        std::string texto = c.entrada;
        // Starting from junk proves that the code is cleared on success, not merely left alone.
        std::string codigo = "basura";
        EXPECT_EQ(ValidarFecha(texto, codigo), c.valida) << c.entrada;
        EXPECT_EQ(codigo, c.codigo) << c.entrada;
        EXPECT_EQ(texto, c.salida) << c.entrada;
    }
}
