/*
 * Checks a dotted version comparison against a table whose results are -1, 0 or 1 for lower, equal
 * or higher.
 */
#include <gtest/gtest.h>

#include "storage/Utilidades/Versiones.h"

using namespace vintara;

TEST(CompararVersiones, NumeroANumeroDesdeLaIzquierda) {
    struct Caso {
        const char* a;
        const char* b;
        int resultado;
    };
    // Parts compare as numbers, so 10 is above 5. Missing, empty or non-numeric parts behave as
    // zero.
    const Caso casos[] = {
        {"7.0.5", "7.0.10", -1}, {"8", "8.0.0.0", 0},  {"9.1", "9.0.9", 1},       {"10", "9.9", 1},
        {"6.0", "6", 0},         {"x.1", "0.1", 0},    {"1.a", "1", 0},           {"", "0", 0},
        {"1.2.3.4.5", "9", 0}, // more than four parts: no answer
        {"9", "1.2.3.4.5", 0},   {"1..2", "1.0.2", 0}, {"11.0.1", "11.0.0.9", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CompararVersiones(c.a, c.b), c.resultado) << c.a << " vs " << c.b;
}
