/*
 * Checks which characters and whole names a request may have, and which message a refused name
 * brings back. One test asks about single characters and UTF-8 texts, the others pass names
 * through NormalizarNombreSolicitud, which gives either the trimmed name or an error text. Nothing
 * is written to disk and no state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "shell/NombreSolicitud.h"
#include "shell/TextosPanel.h"

using namespace vintara;

TEST(NombreSolicitud, CaracteresProhibidos) {
    for (char32_t c :
         {U'"', U'|', U'/', U':', U'<', U'>', U'?', U'\\', U'\t', U'\n', U'\x7f', U'\x85'})
        EXPECT_FALSE(CaracterPermitidoEnNombre(c)) << static_cast<unsigned>(c);
    // The euro sign lies outside Latin-1 but has a place in Windows-1252, so it passes, while the
    // control character U+0085 above does not.
    for (char32_t c : {U'*', U'a', U' ', U'.', U',', U'·', U'€', U'ç'})
        EXPECT_TRUE(CaracterPermitidoEnNombre(c)) << static_cast<unsigned>(c);
    EXPECT_TRUE(TextoPermitidoEnNombre("Sol·licitud * 2024 €"));
    EXPECT_FALSE(TextoPermitidoEnNombre("漢字"));     // not in Windows-1252
    EXPECT_FALSE(TextoPermitidoEnNombre("\xff\xfe")); // not UTF-8
}

TEST(NombreSolicitud, Normalizar) {
    // A single dot inside a name is kept, as in "versió 1.2", but a lone dot and two dots in a row
    // are refused.
    struct Caso {
        const char* entrada;
        const char* esperado; // nullptr: refused
    } casos[] = {
        {"  Projecte 1 \t", "Projecte 1"},
        {"a*b", "a*b"},
        {"versió 1.2", "versió 1.2"},
        {".", nullptr},
        {"..", nullptr},
        {"a..b", nullptr},
        {"../fora", nullptr},
        {"a/b", nullptr},
        {"a\\b", nullptr},
        {"a:b", nullptr},
        {"a\"b", nullptr},
        {"a\nb", nullptr},
    };
    for (const auto& c : casos) {
        auto r = NormalizarNombreSolicitud(c.entrada);
        if (c.esperado) {
            ASSERT_TRUE(r.ok()) << c.entrada;
            EXPECT_EQ(r.valor(), c.esperado);
        } else {
            ASSERT_FALSE(r.ok()) << c.entrada;
            EXPECT_EQ(r.error(), TextosPanel::NombreNoValido);
        }
    }
    const std::string cincuenta(50, 'x');
    EXPECT_TRUE(NormalizarNombreSolicitud(cincuenta).ok());
    EXPECT_FALSE(NormalizarNombreSolicitud(cincuenta + "x").ok());
    // Characters, not bytes, are counted.
    std::string accents;
    // "à" takes two bytes in UTF-8, so this name is 100 bytes long and still exactly at the limit
    // of 50.
    for (int i = 0; i < 50; ++i)
        accents += "à";
    EXPECT_TRUE(NormalizarNombreSolicitud(accents).ok());
    // The second argument replaces the default limit: five characters against four.
    EXPECT_FALSE(NormalizarNombreSolicitud("abcde", 4).ok());
}

// A name refused only for its length says so, with the limit; one that also holds a
// forbidden character is refused for the character; one with nothing left once trimmed
// says it is empty.
TEST(NombreSolicitud, MassaLlargDiuElLimit) {
    // Trimming comes before the character check: tabs and line ends around nothing give the
    // "empty" message, although both are forbidden inside a name, while " . " trims to a lone dot
    // and is refused as not valid.
    struct Caso {
        std::string nom;
        std::size_t maxim;
        std::string error;
    } casos[] = {
        {std::string(240, 'x'), LongitudMaximaNombre,
         "El nom de la sol·licitud és massa llarg: pot tenir com a màxim 50 caràcters i en té "
         "240."},
        {std::string(51, 'a'), LongitudMaximaNombre,
         "El nom de la sol·licitud és massa llarg: pot tenir com a màxim 50 caràcters i en té "
         "51."},
        {"àèìòùç", 4,
         "El nom de la sol·licitud és massa llarg: pot tenir com a màxim 4 caràcters i en té 6."},
        {std::string(240, 'x') + "/", LongitudMaximaNombre,
         std::string(TextosPanel::NombreNoValido)},
        {"", LongitudMaximaNombre, "El nom de la sol·licitud és buit: ha d'escriure'n un."},
        {" \t\n ", LongitudMaximaNombre, "El nom de la sol·licitud és buit: ha d'escriure'n un."},
        {" . ", LongitudMaximaNombre, std::string(TextosPanel::NombreNoValido)},
    };
    for (const auto& c : casos) {
        const auto r = NormalizarNombreSolicitud(c.nom, c.maxim);
        ASSERT_FALSE(r.ok()) << c.nom;
        EXPECT_EQ(r.error(), c.error);
    }
}
