/*
 * Checks the text grid TTabla and the functions that fill, measure and sum it. Row 0 is the header
 * and at least one data row remains, empty when there is no data, so a new table has two rows.
 * AnadirFila and ModificarFila return true on failure, which is why success is tested with
 * EXPECT_FALSE. Sums read the cells as formatted text and throw code 1001 when one cannot be read.
 */
#include <gtest/gtest.h>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Rejilla.h"

using namespace vintara;

TEST(Rejilla, LineasCelda) {
    // Lines break after blanks, hyphens, "." and ",": "aa-bb-cc-dd" splits into "aa-bb-" and
    // "cc-dd". A "\r\n" counts as one break, and a final break opens one more, empty line, which
    // gives 3 for "uno\r\ndos\r\n".
    struct Caso {
        const char* texto;
        int ancho;
        int lineas;
    };
    // Width 36 px: capacity 5, lines of up to 6 characters.
    const Caso casos[] = {
        {"", 36, 1},
        {"abcdef", 36, 1},
        {"abc de ", 36, 1}, // the final blank may hang past the margin
        {"abc def", 36, 2},
        {"abcd efgh", 36, 2},
        {"abcdefghijkl", 36, 1}, // no break point: never cut
        {"1.234.567,89", 36, 2}, // breaks after "." and ","
        {"aa-bb-cc-dd", 36, 2},
        {"a'b c\"d e'f g", 36, 3}, // quotes do not hold a run together
        {"uno\ndos", 500, 2},
        {"uno\r\ndos\r\n", 500, 3},
        {"àààà éééé", 36, 2}, // characters, not bytes
        {"à àà", 28, 1},      // capacity 3: 4 characters fit (capacity + 1)
        {"àà àà", 28, 2},
        {"a b c", 0, 3}, // width 0: one character per line
        {"Sol·licitud de subvenció", 1000, 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LineasCelda(c.texto, c.ancho), c.lineas) << c.texto << " @" << c.ancho;
}

TEST(Rejilla, AjustarAlturaFilasSaltaColumnasOcultas) {
    TTabla t({"Concepte", "Import", "Oculta"}, {36, 100, 0});
    ASSERT_FALSE(AnadirFila(t, {"abcd efgh ijkl", "1,00", "x y z w"}));
    ASSERT_FALSE(AnadirFila(t, {"curt", "", ""}));
    AjustarAlturaFilas(t);
    // Each line takes 18 px. "abcd efgh ijkl" needs three lines at width 36, so its row is 54; the
    // hidden third column, of width 0, does not count.
    EXPECT_EQ(t.Alturas(), (std::vector<int>{18, 54, 18}));
    AjustarAlturaFilasTodas(t);
    EXPECT_EQ(t.Alturas(), (std::vector<int>{18, 72, 18})); // "x y z w" at width 0: 4 lines
    // The calculation skips hidden columns again and returns new heights without storing them; the
    // table itself still holds 72.
    EXPECT_EQ(CalcularAlturasFilas(t), (std::vector<int>{18, 54, 18})); // pure
}

TEST(Rejilla, AnadirFilaUsaLaFilaVaciaInicial) {
    TTabla t({"A", "B"}, {100, 100});
    EXPECT_EQ(t.NumFilas(), 2);
    EXPECT_TRUE(t.SinDatos());
    // The first values go into the blank row, so the count stays at 2; the second call really adds
    // a row.
    EXPECT_FALSE(AnadirFila(t, {"1"}));
    EXPECT_EQ(t.NumFilas(), 2);
    EXPECT_EQ(t.Celda(1, 0), "1");
    EXPECT_FALSE(AnadirFila(t, {"2", "x"}));
    EXPECT_EQ(t.NumFilas(), 3);
    EXPECT_EQ(t.Fila(2), (std::vector<std::string>{"2", "x"}));
    EXPECT_TRUE(AnadirFila(t, {"a", "b", "c"})); // too many values: failure, unchanged
    EXPECT_EQ(t.NumFilas(), 3);
    EXPECT_EQ(t.Alturas().size(), 3u);

    // A single data row that holds something is kept: the next values are appended.
    TTabla u({"A", "B"}, {100, 100});
    // Only the second column is filled, so the check for a blank row must look beyond the first
    // cell.
    u.FijarCelda(1, 1, "y");
    EXPECT_FALSE(AnadirFila(u, {"z"}));
    EXPECT_EQ(u.NumFilas(), 3);
}

TEST(Rejilla, ModificarFilaNoTocaLaCabecera) {
    TTabla t({"A", "B"}, {100, 100});
    AnadirFila(t, {"1", "2"});
    // Writing to the header is ignored but not reported as a failure.
    EXPECT_FALSE(ModificarFila(t, 0, {"X", "Y"}));
    EXPECT_EQ(t.Fila(0), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(ModificarFila(t, 1, {"9"}));
    // Columns without a new value keep their old text.
    EXPECT_EQ(t.Fila(1), (std::vector<std::string>{"9", "2"}));
    EXPECT_TRUE(ModificarFila(t, 2, {"x"}));
    EXPECT_TRUE(ModificarFila(t, -1, {"x"}));
    // The width is checked before anything is written, so the row is not left half changed.
    EXPECT_TRUE(ModificarFila(t, 1, {"a", "b", "c"}));
    EXPECT_EQ(t.Fila(1), (std::vector<std::string>{"9", "2"}));
}

TEST(Rejilla, SumasDeColumna) {
    TTabla t({"Import", "Unitats"}, {100, 100});
    AnadirFila(t, {"1.234,50", "3"});
    AnadirFila(t, {"", ""});
    AnadirFila(t, {"0,25", "-1"});
    AnadirFila(t, {"1000000", "10"});
    // 1.234,50 + 0 + 0,25 + 1000000 gives 1.001.234,75: blank cells count as zero and thousands
    // dots are optional.
    EXPECT_EQ(SumarColumnaImporte(t, 0), "1.001.234,75");
    EXPECT_EQ(SumarColumnaEntero(t, 1), "12");
    EXPECT_EQ(SumarColumnaImporte(TTabla({"A"}, {10}), 0), "0,00");
    EXPECT_EQ(SumarColumnaEntero(TTabla({"A"}, {10}), 0), "0");

    t.FijarCelda(2, 0, "12a");
    // "1,5" is a readable number but not an integer, so only the integer sum must refuse it.
    t.FijarCelda(2, 1, "1,5");
    // The unary + turns both lambdas into the same function pointer type; as two distinct closure
    // types they could not share one braced list.
    for (auto f : {+[](const TTabla& x) { return SumarColumnaImporte(x, 0); },
                   +[](const TTabla& x) { return SumarColumnaEntero(x, 1); }}) {
        try {
            f(t);
            ADD_FAILURE();
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), "1001");
        }
    }
}

TEST(Rejilla, EliminarYVaciar) {
    TTabla t({"A"}, {50});
    AnadirFila(t, {"1"});
    AnadirFila(t, {"2"});
    t.EliminarFila(1);
    EXPECT_EQ(t.Celda(1, 0), "2");
    t.EliminarFila(1); // the last data row is emptied, not removed
    EXPECT_EQ(t.NumFilas(), 2);
    EXPECT_TRUE(t.SinDatos());
    // The header cannot be removed.
    EXPECT_THROW(t.EliminarFila(0), std::out_of_range);
    AnadirFila(t, {"x"});
    AnadirFila(t, {"y"});
    t.Vaciar();
    EXPECT_EQ(t.NumFilas(), 2);
    EXPECT_TRUE(t.SinDatos());
    EXPECT_EQ(t.Celda(0, 0), "A");
    // Reading outside the table gives empty text, whereas writing there throws.
    EXPECT_EQ(t.Celda(7, 7), "");
    EXPECT_THROW(t.FijarCelda(7, 0, "z"), std::out_of_range);
}
