#include <gtest/gtest.h>

#include "Soporte.h"
#include "shell/DocumentosRecientes.h"

using namespace vintara;

// Newest first, each name once, at most kMaximo, kept across sessions; a list that cannot be
// written still serves this session.
TEST(DocumentosRecientes, OrdenLimiteYPersistencia) {
    test::CarpetaTemporal tmp;
    const auto fichero = tmp.ruta() / "recents.txt";
    {
        TDocumentosRecientes r(fichero);
        EXPECT_TRUE(r.Lista().empty());
        for (int i = 0; i < 10; ++i)
            r.Anadir("d" + std::to_string(i));
        r.Anadir("d5");
        r.Anadir("");
        r.Anadir("a\nb");
        EXPECT_EQ(r.Lista(),
                  (std::vector<std::string>{"d5", "d9", "d8", "d7", "d6", "d4", "d3", "d2"}));
    }
    EXPECT_EQ(TDocumentosRecientes(fichero).Lista().front(), "d5");
    EXPECT_EQ(TDocumentosRecientes(fichero).Lista().size(), TDocumentosRecientes::kMaximo);
    TDocumentosRecientes sinCarpeta(tmp.ruta() / "no" / "hi" / "es.txt");
    sinCarpeta.Anadir("A");
    EXPECT_EQ(sinCarpeta.Lista(), std::vector<std::string>{"A"});
}
