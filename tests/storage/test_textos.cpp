/*
 * Pins the text and UTF-8 helpers with literal inputs and expected outputs. The tests share no
 * state and can run in any order. Multi-byte letters, and stray bytes that are not valid UTF-8,
 * appear throughout because handling single bytes would split characters or lose data.
 */
#include <gtest/gtest.h>

#include "storage/Utilidades/Textos.h"
#include "storage/Utilidades/Utf8.h"

using namespace vintara;

TEST(Textos, Limpiadores) {
    EXPECT_EQ(QuitarPuntos("1.234.567,8"), "1234567,8");
    EXPECT_EQ(QuitarSeparadores(" 12.345-678/a:b;c\\d_e,f "), "12345678abcdef");
    // The middle dot takes two bytes in UTF-8 and is not a separator, so it must come through
    // whole.
    EXPECT_EQ(QuitarSeparadores("Ñ·x"), "Ñ·x");
    EXPECT_EQ(ReemplazarCaracter("a b  c", " ", "_"), "a_b__c");
    EXPECT_EQ(ReemplazarCaracter("x^y^", "^", " "), "x y ");
    EXPECT_EQ(ReemplazarCaracter("Sol·licitud·", "·", "."), "Sol.licitud.");
    // An empty search text matches nothing, so the input comes back unchanged.
    EXPECT_EQ(ReemplazarCaracter("abc", "", "z"), "abc");
}

TEST(Textos, QuitarDecimalesCero) {
    // Only a tail of exactly two zeros is dropped: "12,00" becomes "12", while the three zeros of
    // "12,000" keep it whole.
    const std::pair<const char*, const char*> casos[] = {
        {"12,00", "12"}, {"12,5", "12,5"},       {"1200", "1200"}, {"12,000", "12,000"},
        {",00", ""},     {"1,00,00", "1,00,00"}, // only the part after the first comma counts
        {"", ""},
    };
    for (const auto& [in, out] : casos)
        EXPECT_EQ(QuitarDecimalesCero(in), out) << in;
}

TEST(Textos, EscaparXML) {
    EXPECT_EQ(EscaparXML(R"(a&b<c>"d"'e' à)"), "a&amp;b&lt;c&gt;&quot;d&quot;&apos;e&apos; à");
    // Entities already present are not recognised, so escaping twice changes the text again.
    EXPECT_EQ(EscaparXML("&amp;"), "&amp;amp;");
}

TEST(Textos, QuitarAcentosPorCaracter) {
    EXPECT_EQ(QuitarAcentos("Àà Éé Íí Óó Úú Ïï Üü Çç Ññ"), "Aa Ee Ii Oo Uu Ii Uu Cc Nn");
    EXPECT_EQ(QuitarAcentos("Despeses_de_personal_tècnic"), "Despeses_de_personal_tecnic");
    // No canonical decomposition: copied as is. Other scripts and stray bytes survive.
    EXPECT_EQ(QuitarAcentos("ÆØßŁ·€"), "ÆØßŁ·€");
    EXPECT_EQ(QuitarAcentos("ŠšŽžŸÿ"), "SsZzYy");
    EXPECT_EQ(QuitarAcentos(std::string("a\xE9z")), std::string("a\xE9z"));
}

TEST(Textos, RellenarCeros) {
    EXPECT_EQ(RellenarCeros("42", 5), "00042");
    // Empty input stays empty instead of becoming "00000", and a text longer than the width is not
    // cut.
    EXPECT_EQ(RellenarCeros("", 5), "");
    EXPECT_EQ(RellenarCeros("123456", 3), "123456");
    EXPECT_EQ(RellenarCeros("7", 2), "07");
    EXPECT_EQ(RellenarCeros("àb", 3), "0àb"); // characters, not bytes
}

TEST(Textos, PartirTextoReglasDeTextoDelimitado) {
    struct Caso {
        char delimitador;
        const char* texto;
        std::vector<std::string> items;
    };
    // Inside quotes the delimiter and blanks are kept, a doubled quote gives one quote, and an
    // unclosed quote runs to the end. A trailing delimiter adds an empty item, but an empty text
    // gives none.
    const Caso casos[] = {
        {'#', "a#b#c", {"a", "b", "c"}},
        {'#', "", {}},
        {'#', "a b#c", {"a", "b", "c"}}, // blanks split too
        {'#', "a^b#c^d", {"a^b", "c^d"}},
        {'#', "a##b", {"a", "", "b"}},
        {'#', "a#", {"a", ""}},
        {'#', "#a", {"", "a"}},
        {',', "\"x, y\",z", {"x, y", "z"}},
        {',', "\"di \"\"hola\"\"\"", {"di \"hola\""}},
        {',', "  a ,  b  ", {"a", "b"}},
        {',', "\"sense tancar", {"sense tancar"}},
        {'#', "Sol·licitud#àé", {"Sol·licitud", "àé"}},
    };
    for (const auto& c : casos) {
        // The leftover item proves that PartirTexto clears the list, even when it finds nothing.
        std::vector<std::string> lista = {"resto"};
        PartirTexto(c.delimitador, c.texto, lista);
        EXPECT_EQ(lista, c.items) << c.texto;
    }
}

TEST(Textos, LetraNIF) {
    // The remainder of dividing by 23 picks the letter: 12345678 % 23 is 14, giving Z, and 23
    // wraps round to the T of 0.
    EXPECT_EQ(LetraNIF(12345678), 'Z');
    EXPECT_EQ(LetraNIF(0), 'T');
    EXPECT_EQ(LetraNIF(22), 'E');
    EXPECT_EQ(LetraNIF(23), 'T');
    EXPECT_EQ(LetraNIF(1234567), 'L');
    EXPECT_EQ(LetraNIF(-1), '\0');
}

TEST(Utf8, CuentaYCambiaMayusculas) {
    EXPECT_EQ(ContarCaracteres("àéç"), 3u);
    EXPECT_EQ(ContarCaracteres("a€b"), 3u);
    EXPECT_EQ(ContarCaracteres(std::string("\xFF\xC3")), 2u); // stray bytes count one each
    EXPECT_EQ(Mayusculas("x-àéñçüÿœ·ß"), "X-ÀÉÑÇÜŸŒ·ß");
    EXPECT_EQ(Minusculas("ÀÉÑÇ ABC Ÿ"), "àéñç abc ÿ");
    EXPECT_EQ(Mayusculas(std::string("a\xE9")), std::string("A\xE9"));
    std::string s;
    // One character for each UTF-8 length, 1 + 2 + 3 + 4 = 10 bytes, so decoding must advance the
    // index by a different step each time.
    for (char32_t c : {U'a', U'ñ', U'€', U'😀'})
        AnadirCaracter(s, c);
    std::size_t i = 0;
    EXPECT_EQ(SiguienteCaracter(s, i), U'a');
    EXPECT_EQ(SiguienteCaracter(s, i), U'ñ');
    EXPECT_EQ(SiguienteCaracter(s, i), U'€');
    EXPECT_EQ(SiguienteCaracter(s, i), U'😀');
    EXPECT_EQ(i, s.size());
}
