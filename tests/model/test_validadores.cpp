/*
 * Runs the form field validators over tables of inputs and expected results. Most take the text
 * and a code by reference: acceptance empties the code and may rewrite the text in its normal
 * form, while rejection sets a numeric code and leaves these entries as typed. The two maximum
 * checks differ, giving a full message and emptying the text on rejection. Dates are checked from
 * separate day, month and year texts. An empty field is accepted by nearly all of them, so being
 * required is not their concern.
 */
#include <gtest/gtest.h>

#include "model/Validadores.h"

using namespace vintara;

namespace {

using Validador = bool (*)(std::string&, std::string&);

struct Caso {
    const char* entrada;
    bool valido;
    // Empty when the entry is accepted.
    const char* codigo;
    const char* salida; // the text after the check
};

// Works for any validator with the common signature; nombre only labels failures, so the failing
// entry can be found in its table.
void Comprobar(Validador v, const char* nombre, std::initializer_list<Caso> casos) {
    for (const auto& c : casos) {
        std::string texto = c.entrada;
        // Starts non-empty so that a validator that accepts without clearing the code fails the
        // test.
        std::string codigo = "previo";
        // The validator runs here, once, and changes both strings, so the two checks below must
        // come after it. The labels use c.entrada because texto may have been rewritten by then.
        EXPECT_EQ(v(texto, codigo), c.valido) << nombre << "(" << c.entrada << ")";
        EXPECT_EQ(codigo, c.codigo) << nombre << "(" << c.entrada << ")";
        EXPECT_EQ(texto, c.salida) << nombre << "(" << c.entrada << ")";
    }
}

} // namespace

// The range is that of a signed 32-bit integer: 2147483647 passes and one more fails. Thousands
// dots and trailing blanks are not tolerated, unlike in the amount checks and the NIF.
TEST(Validadores, Entero) {
    Comprobar(vEntero, "vEntero",
              {{"", true, "", ""},
               {"12", true, "", "12"},
               {"-3", true, "", "-3"},
               {"2147483647", true, "", "2147483647"},
               {"2147483648", false, "2002", "2147483648"},
               {"1,5", false, "2002", "1,5"},
               {"1.000", false, "2002", "1.000"},
               {"a", false, "2002", "a"},
               {"12 ", false, "2002", "12 "}});
}

// Worked for 1234567: the digits in even places add 2+4+6 = 12; those in odd places are doubled
// and their digits added, 2+6+1+5 = 14. The sum is 26, so the control digit is 10 - 6 = 4, or the
// letter with code 74 - 6 = 68, "D". The first letter decides which of the two forms is accepted.
TEST(Validadores, CIF) {
    Comprobar(vCIF, "vCIF",
              {{"", true, "", ""},
               {"B12345674", true, "", "B12345674"},   // digit rule
               {"B1234567D", true, "", "B1234567D"},   // letter rule: 74 - (26 mod 10)
               {"b-1234567/4", true, "", "B12345674"}, // upper-cased, separators gone
               {"A12345674", true, "", "A12345674"},
               {"A00000000", true, "", "A00000000"}, // S mod 10 = 0 gives "0"
               {"Q0000000J", true, "", "Q0000000J"}, // ... and "J"
               {"P1234567D", true, "", "P1234567D"},
               {"P12345674", false, "2004", "P12345674"}, // P never takes a digit
               {"N12345674", false, "2004", "N12345674"},
               {"B12345675", false, "2004", "B12345675"},
               {"B1234567E", false, "2004", "B1234567E"},
               {"B12A45674", false, "2004", "B12A45674"},
               {"B1234567", false, "2004", "B1234567"},
               {"X1234567L", false, "2004", "X1234567L"},
               {"Ñ12345674", false, "2004", "Ñ12345674"}});
}

// The letter comes from the number modulo 23: 12345678 leaves 14, which is "Z", and 0 leaves 0,
// which is "T". X, Y and Z stand for a leading 0, 1 and 2, so Y1234567 is checked as 11234567,
// which leaves 10, "X". Dots, hyphens and blanks are removed and letters upper-cased in the
// accepted text.
TEST(Validadores, NIFYNIE) {
    Comprobar(vNIF, "vNIF",
              {{"", true, "", ""},
               {"12345678Z", true, "", "12345678Z"},
               {"12.345.678-z", true, "", "12345678Z"},
               {" 1234567 8 z", true, "", "12345678Z"},
               {"12345678A", false, "2005", "12345678A"},
               {"X1234567L", true, "", "X1234567L"}, // checked as 01234567
               {"x-1234567-l", true, "", "X1234567L"},
               {"Y1234567X", true, "", "Y1234567X"}, // 11234567
               {"Z1234567R", true, "", "Z1234567R"}, // 21234567
               {"X1234567T", false, "2005", "X1234567T"},
               {"K1234567L", true, "", "K1234567L"}, // K/L/M: digits 2 to last but one
               {"M1234567A", false, "2005", "M1234567A"},
               {"A1234567L", false, "2005", "A1234567L"},
               {"1234A678Z", false, "2005", "1234A678Z"},
               {"1", false, "2005", "1"},
               {"X", false, "2005", "X"},
               {"0T", true, "", "0T"}}); // no length rule
}

// Both ends, 0 and 100, are allowed, and the comma is the only decimal sign. Accepted text is not
// reformatted, so "100" does not become "100,00".
TEST(Validadores, Porcentaje) {
    Comprobar(vPorcentaje, "vPorcentaje",
              {{"", true, "", ""},
               {"25,5", true, "", "25,5"},
               {"100", true, "", "100"},
               {"0", true, "", "0"},
               {"100,01", false, "2011", "100,01"},
               {"-5", false, "2011", "-5"},
               {"5%", false, "2011", "5%"},
               {"1.5", false, "2011", "1.5"},
               {",", false, "2011", ","},
               {"1,2,3", false, "2011", "1,2,3"}});
}

// Accepted amounts are rewritten with thousands dots and two decimals, so the caller must use the
// text after the check. Zero counts as positive here.
TEST(Validadores, Importes) {
    Comprobar(vImportePositivo, "vImportePositivo",
              {{"", true, "", ""},
               {"1.234,567", true, "", "1.234,57"},
               {"1234", true, "", "1.234,00"},
               {"0,125", true, "", "0,12"}, // halves to even
               {"0,135", true, "", "0,14"},
               {"0", true, "", "0,00"},
               {"-5", false, "2013", "-5"},
               {"12a", false, "2013", "12a"},
               {"1E400", false, "2013", "1E400"}});
    // The sign is the difference: "-5", refused above, is accepted and formatted.
    Comprobar(vImporte, "vImporte",
              {{"-5", true, "", "-5,00"},
               {"-1.234,567", true, "", "-1.234,57"},
               {"abc", false, "2013", "abc"}});
}

// Length is counted in characters, not UTF-8 bytes: "àéíó" takes eight bytes and passes. Digits
// are not required, and the empty text fails, unlike in the other checks.
TEST(Validadores, CuatroCaracteresYDia) {
    Comprobar(vCuatroCaracteres, "vCuatroCaracteres",
              {{"2011", true, "", "2011"},
               {"", false, "2017", ""},
               {"11", false, "2017", "11"},
               {"20111", false, "2017", "20111"},
               {"àéíó", true, "", "àéíó"}});
    // Only the range 1 to 31 is checked; whether the month has that day is left to vFecha.
    Comprobar(vDia, "vDia",
              {{"", true, "", ""},
               {"1", true, "", "1"},
               {"31", true, "", "31"},
               {"0", false, "2020", "0"},
               {"32", false, "2020", "32"},
               {"a", false, "2020", "a"},
               {"1,5", false, "2020", "1,5"}});
}

// Code 1002 means well-formed parts that make no real date, such as 31 April; 2023 means a part
// that cannot be read, including a month name not known in the given language. An empty day or
// month is accepted as not yet filled in, but an empty year is not.
TEST(Validadores, FechaDeSolicitud) {
    struct CasoFecha {
        const char* dia;
        const char* mes;
        const char* anyo;
        const char* idioma;
        bool valida;
        const char* codigo;
    };
    // 29 February passes in 2012, a leap year. The month must match its language's list exactly,
    // so "Febrer " fails under "es".
    const CasoFecha casos[] = {
        {"1", "Febrer ", "2011", "cat", true, ""},
        {"31", "Febrer ", "2011", "cat", false, "1002"},
        {"31", "Febrer ", "1999", "cat", false, "1002"},
        {"29", "Febrer ", "2012", "cat", true, ""},
        {"31", "Abril ", "2011", "cat", false, "1002"},
        {"15", "Març ", "2011", "cat", true, ""},
        {"", "Febrer ", "2011", "cat", true, ""},
        {"1", "", "2011", "cat", true, ""},
        {"1", "Febrer", "2011", "cat", false, "2023"}, // the blank belongs to the name
        {"1", "FEBRERO", "2011", "es", true, ""},
        {"30", "FEBRERO", "2011", "es", false, "1002"},
        {"1", "Febrer ", "2011", "es", false, "2023"},
        {"1", "Gener ", "2011", "en", false, "2023"},
        {"aa", "Gener ", "2011", "cat", false, "2023"},
        {"1", "Gener ", "", "cat", false, "2023"},
        {"1", "Gener ", "20x1", "cat", false, "2023"},
        {"123", "Gener ", "2011", "cat", false, "2023"},
    };
    for (const auto& c : casos) {
        std::string codigo = "previo";
        EXPECT_EQ(vFecha(c.dia, c.mes, c.anyo, c.idioma, codigo), c.valida)
            << c.dia << "/" << c.mes << "/" << c.anyo;
        EXPECT_EQ(codigo, c.codigo) << c.dia << "/" << c.mes << "/" << c.anyo;
    }
}

// The length covers the integer digits, the comma and two decimals, but not the thousands dots: 5
// gives 99,99, 12 gives 999.999.999,99 and 3 leaves no integer digits, so 0,99. Zero means no
// limit.
TEST(Validadores, LongitudMaxima) {
    struct CasoMax {
        const char* entrada;
        int longitud;
        bool valido;
        const char* mensaje;
        const char* salida;
    };
    // The value is compared unrounded, so 99,991 exceeds 99,99. Only the upper side is limited:
    // -1000 passes.
    const CasoMax casos[] = {
        {"99,99", 5, true, "", "99,99"},
        {"100", 5, false, "El valor introduït ha de ser menor o igual que 99,99.", ""},
        {"99,991", 5, false, "El valor introduït ha de ser menor o igual que 99,99.", ""},
        {"999.999.999,99", 12, true, "", "999.999.999,99"},
        {"1.000.000.000", 12, false,
         "El valor introduït ha de ser menor o igual que 999.999.999,99.", ""},
        {"123456789", 0, true, "", "123456789"},
        {"", 5, true, "", ""},
        {"-1000", 5, true, "", "-1000"},
        {"abc", 5, false, "Error en la comprobación vLongitudMaxima", ""},
        {"1", 3, false, "El valor introduït ha de ser menor o igual que 0,99.", ""},
    };
    for (const auto& c : casos) {
        std::string texto = c.entrada;
        std::string mensaje = "previo";
        EXPECT_EQ(vLongitudMaxima(texto, c.longitud, mensaje), c.valido) << c.entrada;
        EXPECT_EQ(mensaje, c.mensaje) << c.entrada;
        // A rejected entry is erased, whether too large or unreadable.
        EXPECT_EQ(texto, c.salida) << c.entrada;
    }
}

// With n digits the limit is n nines, compared by value rather than by text length: "0999" passes
// for 3 digits and keeps its leading zero. Negative numbers always pass and 0 digits means no
// limit.
TEST(Validadores, MaximoEntero) {
    struct CasoMax {
        const char* entrada;
        int digitos;
        bool valido;
        const char* mensaje;
        const char* salida;
    };
    // The entry with 25 digits allowed is too long for a 64-bit integer, so the comparison must
    // not depend on one.
    const CasoMax casos[] = {
        {"999", 3, true, "", "999"},
        {"0999", 3, true, "", "0999"},
        {"1000", 3, false, "El valor introduït ha de ser menor o igual que 999.", ""},
        {"-5000", 3, true, "", "-5000"},
        {"123456", 0, true, "", "123456"},
        {"", 3, true, "", ""},
        {"99999999999999999999999", 25, true, "", "99999999999999999999999"},
        {"a", 3, false, "Error en la comprobación vMaximoEntero", ""},
    };
    for (const auto& c : casos) {
        std::string texto = c.entrada;
        std::string mensaje = "previo";
        EXPECT_EQ(vMaximoEntero(texto, c.digitos, mensaje), c.valido) << c.entrada;
        EXPECT_EQ(mensaje, c.mensaje) << c.entrada;
        EXPECT_EQ(texto, c.salida) << c.entrada;
    }
}
