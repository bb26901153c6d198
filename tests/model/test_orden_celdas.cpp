#include <gtest/gtest.h>

#include "model/OrdenCeldas.h"

using namespace vintara;

// A sorted column: dates by date, amounts by value, codes and other texts as text (never
// read as numbers), empty cells first.
TEST(OrdenCeldas, FechasImportesYTextos) {
    struct Caso {
        const char *a, *b;
        int signo;
    } casos[] = {
        {"28/12/2011", "10/05/2012", -1},
        {"02/01/2013", "10/05/2012", 1},
        {"90,50", "1.200,00", -1},
        {"-10,00", "7", -1},
        {"12.000,00", "12000", 0},
        {"F-10", "F-9", -1}, // text: "1" before "9"
        {"2012/3", "2012/10", 1},
        {"", "0,00", -1},
        {"acme", "ACME", 0},
        {"1,2,3", "2", -1},
        {"Àlex", "Bea", -1},
    };
    for (const Caso& c : casos) {
        const int r = CompararCeldas(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a << " | " << c.b;
        const int inverso = CompararCeldas(c.b, c.a);
        EXPECT_EQ((inverso > 0) - (inverso < 0), -c.signo) << c.b << " | " << c.a;
    }
}

TEST(OrdenCeldas, FiltroSinCasoNiAcentos) {
    const std::string f = PlegarFiltro("  Acmè ");
    EXPECT_TRUE(CeldaContiene("Proveïdor ACME SL", f));
    EXPECT_TRUE(CeldaContiene("acme", f));
    EXPECT_FALSE(CeldaContiene("ACM", f));
    EXPECT_TRUE(CeldaContiene("qualsevol", PlegarFiltro("   ")));
}
