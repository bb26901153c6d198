/*
 * Pins down how numbers are read and written with a dot for thousands and a comma for decimals.
 * TextoANumero and ImporteTecleadoANumero turn text into a double and reject bad input with
 * ErrorVintara "1001"; they differ in how they treat dots. NumeroAImporte and NumeroATexto go the
 * other way, as an amount with two decimals or in the shortest form. Redondear and PrepararEdicion
 * cover rounding and the text offered for editing. None of this may depend on the process locale.
 */
#include <clocale>
#include <gtest/gtest.h>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Numeros.h"

using namespace vintara;

TEST(TextoANumero, LeeLaFormaDeLosFormularios) {
    // "1.234,5" loses its dot and the comma becomes the decimal point, giving 1234.5. Empty text
    // counts as zero, and a value too small for a double, 1E-400, also reads as 0.
    const std::pair<const char*, double> casos[] = {
        {"", 0},
        {"1.234,5", 1234.5},
        {"-1.234,5", -1234.5},
        {"+7", 7},
        {"0,25", 0.25},
        {",5", 0.5},
        {"5,", 5},
        {"1,5E3", 1500},
        {"2e-2", 0.02},
        {" 12 ", 12},
        {"1.000.000", 1e6},
        {"1E-400", 0},
        {"12.34,5", 1234.5}, // dots are dropped wherever they stand
    };
    for (const auto& [texto, valor] : casos)
        EXPECT_DOUBLE_EQ(TextoANumero(texto), valor) << texto;
}

TEST(TextoANumero, RechazaConElCodigo1001) {
    // Overflow (1E999) is an error although underflow is not, and a lone blank is refused although
    // empty text is 0.
    for (const char* texto : {"12a", "a", ".", "1,2,3", "1.5e", "e5", "-", "inf", "nan", "1 2",
                              "0x10", "1E999", "--1", "1,5e+", " "}) {
        try {
            TextoANumero(texto);
            ADD_FAILURE() << "sin error: " << texto;
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), "1001") << texto;
        }
    }
}

// A "." that cannot group thousands is the decimal comma; one that would be neither is
// refused rather than dropped, which would multiply the amount.
TEST(ImporteTecleadoANumero, ElPuntoNuncaMultiplica) {
    // Position decides: "1.234" is 1234 because three digits follow a group of one, but "1234.567"
    // stays 1234.567 because four digits cannot lead a group.
    const std::pair<const char*, double> leidos[] = {
        {"1000.50", 1000.5},   {"0.5", 0.5},           {".5", 0.5},
        {"-12.3", -12.3},      {"1.234", 1234},        {"1.234.567", 1234567},
        {"1.234,56", 1234.56}, {"12.345,6", 12345.6},  {"1000,50", 1000.5},
        {"1000", 1000},        {"1234.567", 1234.567}, {"", 0},
    };
    for (const auto& [texto, valor] : leidos)
        EXPECT_DOUBLE_EQ(ImporteTecleadoANumero(texto), valor) << texto;
    // "12.34,5" is refused here, while TextoANumero reads it as 1234.5.
    for (const char* texto :
         {"1.2.3", "1.23,4", "12.34,5", "1.000.5", "1.5,2", "1,5.2", "..5", "1.234.56", "12a"}) {
        try {
            ImporteTecleadoANumero(texto);
            ADD_FAILURE() << "sin error: " << texto;
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), "1001") << texto;
        }
    }
}

TEST(TextoANumero, NoDependeDelLocaleGlobal) {
    // A locale whose decimal point is "," must not change the reading nor be changed.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "es_ES.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string durante = std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_DOUBLE_EQ(TextoANumero("1.234,5"), 1234.5);
    EXPECT_EQ(NumeroAImporte(1234.5), "1.234,50");
    EXPECT_EQ(NumeroATexto(0.5), "0,5");
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), durante);
    std::setlocale(LC_ALL, antes.c_str());
}

TEST(NumeroAImporte, DosDecimalesYMillares) {
    // Fifteen significant digits are shared by both sides of the comma: 12345678901234.567 has
    // fourteen before it, so one decimal remains (,6) and is padded to ,60. Rounding may carry
    // into a new group, as 999.995 does. The very large values, 1e20 and -1.5e16, switch to an
    // exponent without grouping or padding.
    const std::pair<double, const char*> casos[] = {
        {1234.5, "1.234,50"},
        {0, "0,00"},
        {-1234.5, "-1.234,50"},
        {1234567.891, "1.234.567,89"},
        {0.125, "0,13"},  // halves away from zero on the decimal digits
        {2.675, "2,67"},  // the double is 2.67499999...
        {-0.001, "0,00"}, // no negative zero
        {0.005, "0,01"},
        {999.995, "1.000,00"},
        {100, "100,00"},
        {123456789012.345, "123.456.789.012,35"},
        {12345678901234.567, "12.345.678.901.234,60"}, // 15 significant digits at most
        {999999999999999.0, "999.999.999.999.999,00"},
        {1e20, "1E20"},
        {-1.5e16, "-1,5E16"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(NumeroAImporte(valor), texto) << valor;
}

TEST(NumeroATexto, FormaMasCorta) {
    // Same limit of fifteen digits, but with no thousands dots or padding zeros. Plain notation
    // holds for 1e14 and 0.0001; 1e15 and 0.00001 take an exponent.
    const std::pair<double, const char*> casos[] = {
        {1234.5, "1234,5"},
        {7, "7"},
        {0, "0"},
        {-0.25, "-0,25"},
        {0.1, "0,1"},
        {1e15, "1E15"},
        {1e14, "100000000000000"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.0 / 3, "0,333333333333333"},
        {123456789.123456789, "123456789,123457"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(NumeroATexto(valor), texto) << valor;
}

TEST(Redondear, MitadLejosDeCeroConTolerancia) {
    struct Caso {
        int decimales;
        double valor;
        double esperado;
    };
    // 1.005 is stored slightly below the half, so the tolerance is what lifts it to 1.01. 2.675
    // likewise gives 2.68 here but "2,67" in NumeroAImporte, so rounding first changes the printed
    // amount.
    const Caso
        casos[] =
            {
                {2, 2.675, 2.68}, {2, 1.005, 1.01},   {0, -0.5, -1}, {0, -2.5, -3},
                {0, 2.5, 3},      {0, 1.4, 1},        {0, 1.6, 2},   {2, 1.234, 1.23},
                {2, -1.005, -1}, // tolerance is for positive fractions only
                {1, 0.05, 0.1},   {3, 1.0005, 1.001}, {2, 0, 0},     {0, 1e300, 1e300},
            };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(Redondear(c.decimales, c.valor), c.esperado)
            << c.valor << " a " << c.decimales;
}

TEST(PrepararEdicion, QuitaPuntosYCentimosCero) {
    EXPECT_EQ(PrepararEdicion("1.234,00"), "1234");
    // Only a zero fraction is cut; the final 0 of ",50" stays.
    EXPECT_EQ(PrepararEdicion("1.234,50"), "1234,50");
    EXPECT_EQ(PrepararEdicion(""), "");
}
