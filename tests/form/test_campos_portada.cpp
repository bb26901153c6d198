/*
 * Checks the cover page rules on a justification built in memory from a project fixture. Values go
 * in with PonerCampo, the rule for leaving a field or changing the date is called by hand, and two
 * results are compared: the error returned, and what the model holds afterwards, since a rejected
 * value is also blanked. Help sizes are looked up by number, without a document.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "form/CamposPortada.h"
#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"

using namespace vintara;

namespace {

TJustificacion Nueva(const std::string& fixture) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), false);
}

} // namespace

// The check letter comes from the number modulo 23: 12345678 leaves 14, which is Z, so the
// lower-case entry is kept in capitals and A is rejected.
TEST(CamposPortada, DniIDiaEnSortir) {
    struct Cas {
        std::string camp, valor, mes, any, codi, queda;
    } casos[] = {
        {"soldni", "12345678z", "", "", "", "12345678Z"},
        {"soldni", "12345678A", "", "", "2005", ""},
        {"a_xmlNifpersona", "x1234567l", "", "", "", "X1234567L"},
        {"soldiaf", "32", "", "", "2020", ""},
        {"soldiaf", "31", "", "", "", "31"}, // no month yet: only the day
        {"soldiaf", "31", "Febrer ", "2012", "1002", ""},
        {"soldiaf", "29", "Febrer ", "2012", "", "29"},
        {"solmunif", "Girona", "", "", "", "Girona"},
    };
    for (const Cas& c : casos) {
        TJustificacion j = Nueva("IND12-0001.xml");
        j.PonerCampo(c.camp, c.valor);
        // Month and year must be in place before the exit rule runs: 29 February stands in 2012, a
        // leap year, and 31 does not.
        j.PonerCampo("solmesf", c.mes);
        j.PonerCampo("solanyof", c.any);
        const auto r = SalirCampoPortada(j, c.camp);
        EXPECT_EQ(r ? r->codigo : "", c.codi) << c.camp << " " << c.valor;
        if (r) {
            EXPECT_EQ(r->campo, c.camp);
        }
        EXPECT_EQ(j.Campo(c.camp), c.queda) << c.camp << " " << c.valor;
    }
}

TEST(CamposPortada, CanviDeMesBuidaElDiaQueNoExisteix) {
    TJustificacion j = Nueva("IND12-0001.xml");
    j.PonerCampo("soldiaf", "30");
    j.PonerCampo("solanyof", "2011");
    j.PonerCampo("solmesf", "Abril ");
    EXPECT_FALSE(CambioFechaPortada(j, "solmesf"));
    EXPECT_EQ(j.Campo("soldiaf"), "30");
    j.PonerCampo("solmesf", "Febrer ");
    // February 2011 has 28 days, so the 30 that April accepted is emptied; the error names the
    // day, not the month just changed.
    const auto r = CambioFechaPortada(j, "solmesf");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->codigo, "1002");
    EXPECT_EQ(r->campo, "soldiaf");
    EXPECT_EQ(j.Campo("soldiaf"), "");
    // Nothing is checked until all three are filled in.
    j.PonerCampo("solmesf", "Febrer ");
    EXPECT_FALSE(CambioFechaPortada(j, "solmesf"));
}

TEST(CamposPortada, Ajudes) {
    EXPECT_EQ(FicheroAyuda(36), "ajuda36.rvf");
    struct Cas {
        int n, alt, ample;
    } casos[] = {{11, 205, 328}, {54, 205, 328}, {19, 250, 450}, {35, 300, 450},
                 {34, 260, 328}, {39, 350, 450}, {41, 700, 800}, {36, 200, 350}};
    for (const Cas& c : casos) {
        const auto d = DimensionesAyuda(c.n);
        ASSERT_TRUE(d) << c.n;
        EXPECT_EQ(d->alto, c.alt) << c.n;
        EXPECT_EQ(d->ancho, c.ample) << c.n;
    }
    EXPECT_FALSE(DimensionesAyuda(18));
}
