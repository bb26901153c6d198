// Help texts come from files anyone can edit in the workspace: whatever their encoding, the
// window gets text, and no name the callers give reads a file outside the help folder.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "help/LecturaAyuda.h"

using namespace vintara;
namespace fs = std::filesystem;

TEST(LecturaAyuda, CodificacionDelFichero) {
    struct Caso {
        const char* nombre;
        std::string bytes, texto;
    };
    const std::vector<Caso> casos = {
        {"buit", "", ""},
        {"UTF-8", "<p>Càrrec del signant</p>", "<p>Càrrec del signant</p>"},
        {"marca d'ordre fora", "\xEF\xBB\xBF<p>Ajuda</p>", "<p>Ajuda</p>"},
        {"només la marca", "\xEF\xBB\xBF", ""},
        {"Windows-1252", "<p>C\xE0rrec \x80 \xB7</p>", "<p>Càrrec € ·</p>"},
        {"UTF-8 tallat és Windows-1252", "<p>Ajuda \xC3</p>", "<p>Ajuda Ã</p>"},
        {"marca i Windows-1252", "\xEF\xBB\xBF\xE7", "ç"},
        {"marca d'ordre UTF-16", "\xFF\xFE<p>", "ÿþ<p>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DecodificarTextoAyuda(c.bytes), c.texto) << c.nombre;
}

TEST(LecturaAyuda, NomesDinsLaCarpetaAjuda) {
    const test::CarpetaTemporal tmp;
    const fs::path ajuda = tmp / "Ajuda";
    fs::create_directories(ajuda / "sub.rvf");
    test::EscribirTodo(ajuda / "ajuda11.rvf", "<p>Nom</p>");
    test::EscribirTodo(ajuda / "buida.rvf", "");
    test::EscribirTodo(tmp / "fora.rvf", "<p>FORA</p>");
    test::EscribirTodo(ajuda / "gran.rvf", std::string((16u << 20) + 1, 'a'));
    struct Caso {
        const char* fichero;
        std::optional<std::string> texto;
    };
    const std::vector<Caso> casos = {
        {"ajuda11.rvf", "<p>Nom</p>"},
        {"../Ajuda/ajuda11.rvf", "<p>Nom</p>"},
        {"buida.rvf", ""},
        {"../fora.rvf", std::nullopt},
        {"fora.rvf", std::nullopt},
        {"sub.rvf", std::nullopt},
        {"ajuda99.rvf", std::nullopt},
        {"gran.rvf", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"Ajuda/", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeerFicheroAyuda(ajuda, c.fichero), c.texto) << c.fichero;
    // A NUL would cut the name short when the file is opened.
    EXPECT_EQ(LeerFicheroAyuda(ajuda, std::string_view("ajuda11.rvf\0x", 13)), std::nullopt);
    // An absolute name is a name inside the folder too.
    EXPECT_EQ(LeerFicheroAyuda(ajuda, (tmp / "fora.rvf").string()), std::nullopt);
    EXPECT_EQ(LeerFicheroAyuda(ajuda, (tmp / "x" / "ajuda11.rvf").string()), "<p>Nom</p>");
}
