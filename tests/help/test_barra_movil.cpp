/*
 * Steps a moving band through a full cycle and checks the gradient colours. Avanzar moves one
 * frame, and Fase goes 0, 1, 2, 3 and back to 0, which is what ends each while loop. The band
 * enters from the left, shrinks against the right edge, returns and shrinks against the left edge.
 */
#include <gtest/gtest.h>

#include "help/BarraMovil.h"

using namespace vintara;

TEST(BarraMovil, RecorridoCompleto) {
    TEstadoBarraMovil e(300, 300);
    EXPECT_EQ(e.Paso(), 6);
    EXPECT_EQ(e.Longitud(), 100);
    e.Avanzar();
    EXPECT_EQ(e.Derecha(), 6);
    EXPECT_EQ(e.Izquierda(), 0);
    // Grows to the band length, then moves right keeping it.
    int frames = 1;
    // Seventeen steps of 6 reach 102, the first right edge past the length of 100; on that frame
    // the left edge leaves 0.
    while (e.Derecha() <= 100) {
        e.Avanzar();
        ++frames;
    }
    EXPECT_EQ(e.Derecha(), 102);
    EXPECT_EQ(e.Izquierda(), 6);
    while (e.Fase() == 0)
        e.Avanzar();
    EXPECT_EQ(e.Derecha(), 300); // clipped at the right edge
    EXPECT_TRUE(e.HaciaDerecha());
    while (e.Fase() == 1) {
        const int antes = e.Izquierda();
        e.Avanzar();
        EXPECT_EQ(e.Derecha(), 300);
        EXPECT_GE(e.Izquierda(), antes);
    }
    EXPECT_EQ(e.Fase(), 2);
    EXPECT_EQ(e.Izquierda(), 300);
    EXPECT_FALSE(e.HaciaDerecha()); // gradient reversed from now on
    while (e.Fase() == 2)
        e.Avanzar();
    EXPECT_EQ(e.Izquierda(), 0);
    while (e.Fase() == 3)
        e.Avanzar();
    EXPECT_EQ(e.Fase(), 0);
    EXPECT_EQ(e.Derecha(), 0);
    EXPECT_EQ(e.Izquierda(), 0);
}

TEST(BarraMovil, AreaPequenaNoAvanza) {
    TEstadoBarraMovil e(40, 40); // 40 / 50 = 0: the band never moves, and nothing loops
    for (int i = 0; i < 10; ++i)
        e.Avanzar();
    EXPECT_EQ(e.Derecha(), 0);
    // Integer division truncates toward zero, so a small negative size gives step 0 and not -1.
    TEstadoBarraMovil negativo(-5, 10);
    negativo.Avanzar();
    EXPECT_EQ(negativo.Paso(), 0);
}

TEST(BarraMovil, ColoresYDegradado) {
    const ColorBGR c1 = ColorDesdeBGR(ColorBarra1);
    const ColorBGR c2 = ColorDesdeBGR(ColorBarra2);
    EXPECT_EQ(c1.r, 0);
    EXPECT_EQ(c1.g, 0);
    EXPECT_EQ(c1.b, 255);
    EXPECT_EQ(c2.r, 166);
    EXPECT_EQ(c2.g, 202);
    EXPECT_EQ(c2.b, 240);
    PasoDegradado p0 = PasoDeDegradado(10, 256, 0, c1, c2);
    EXPECT_EQ(p0.x, 10);
    EXPECT_EQ(p0.ancho, 3); // 256 / 128 + 1
    EXPECT_EQ(p0.color.b, 255);
    // Steps start 256 / 128 = 2 apart but are 3 wide, so neighbours overlap by one.
    PasoDegradado p64 = PasoDeDegradado(10, 256, 64, c1, c2);
    EXPECT_EQ(p64.x, 138);
    EXPECT_EQ(p64.color.r, 83);  // 0 + 64 * 166 / 128
    EXPECT_EQ(p64.color.b, 248); // 255 + 64 * (240 - 255) / 128 = 247.5, rounded
    // Starts at 10 + 127 * 2 = 264, so the width is cut from 3 to 2.
    PasoDegradado ultimo = PasoDeDegradado(10, 256, 127, c1, c2);
    EXPECT_EQ(ultimo.x + ultimo.ancho, 10 + 256); // clipped at the half's end
}
