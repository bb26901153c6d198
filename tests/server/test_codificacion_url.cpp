/*
 * Pins how request values are written into a form body. CodificarURL is checked on single values,
 * byte by byte, and CuerpoFormulario on lists of "key=value" strings joined with "&", where those
 * escapes apply to the value alone.
 */
#include <gtest/gtest.h>

#include "server/CodificacionURL.h"

using namespace vintara;

TEST(CodificarURL, CaracteresQueSeQuedanYLosQueSeEscapan) {
    EXPECT_EQ(CodificarURL("$()*,-./:@_"), "$()*,-./:@_");
    EXPECT_EQ(CodificarURL("AZaz09"), "AZaz09");
    EXPECT_EQ(CodificarURL("a b"), "a+b");
    const struct {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"&", "%26"}, {";", "%3B"},  {"=", "%3D"},    {"?", "%3F"},    {"+", "%2B"},
        {"%", "%25"}, {"!", "%21"},  {"~", "%7E"},    {"'", "%27"},    {"\"", "%22"},
        {"#", "%23"}, {"\n", "%0A"}, {"\x7f", "%7F"}, {"\x80", "%80"}, {"\xff", "%FF"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodificarURL(c.entrada), c.esperado) << c.entrada;
    // The explicit length keeps the zero byte in the view; a plain literal would end before it and
    // test an empty value.
    EXPECT_EQ(CodificarURL(std::string_view("\0", 1)), "%00");
}

TEST(CuerpoFormulario, ClaveTalCualValorCodificadoEnOrden) {
    EXPECT_EQ(CuerpoFormulario({"a=1 2", "b=x&y"}), "a=1+2&b=x%26y");
    // Everything after the first "=" is the value.
    EXPECT_EQ(CuerpoFormulario({"c=k=v"}), "c=k%3Dv");
    EXPECT_EQ(CuerpoFormulario({}), "");
    EXPECT_EQ(CuerpoFormulario({"sola"}), "sola=");
    EXPECT_EQ(CuerpoFormulario({"buit="}), "buit=");
    // The key is not encoded.
    EXPECT_EQ(CuerpoFormulario({"k y=1"}), "k y=1");
}

// The "à" is two bytes in UTF-8 but becomes the single byte E0, and the three bytes of "€" become
// 80.
TEST(CuerpoFormulario, LosValoresViajanEnWindows1252) {
    // UTF-8 in memory; the server reads single-byte Windows-1252.
    EXPECT_EQ(CuerpoFormulario({"nom=Plàstics €"}), "nom=Pl%E0stics+%80");
}
