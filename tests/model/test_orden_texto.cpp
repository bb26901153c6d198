#include <gtest/gtest.h>

#include "model/OrdenTexto.h"

using namespace vintara;

// A key folded once orders exactly as the comparison that folds both texts every time.
TEST(OrdenTexto, ClavePlegadaOrdenaComoLaComparacion) {
    const std::string textos[] = {
        "",     "a",  "A",    "à",      "Àb",    "ab",    "Çela",          "cela",         "Cela",
        "celb", "z",  "Zeta", "a$$$10", "a$$$2", "A$$$1", "é-x",           "e-x",          "E-X",
        "Ñu",   "nu", "ñu",   "l·l",    "ll",    "€",     "Proveïdor 1-x", "proveidor 1-x"};
    for (const auto& a : textos)
        for (const auto& b : textos) {
            const int c = CompararTextoSinCaso(a, b);
            EXPECT_EQ(ClaveTextoSinCaso(a) < ClaveTextoSinCaso(b), c < 0) << a << " | " << b;
        }
}
