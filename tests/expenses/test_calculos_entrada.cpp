/*
 * Checks the arithmetic and the field rules for payroll, invoice and country entries. Amounts go
 * in and come out as text, with a dot for thousands and a comma for decimals. A check returns
 * nothing when the input passes; otherwise its result carries the field at fault, the message, or
 * both.
 */
#include <gtest/gtest.h>

#include "expenses/CalculosEntrada.h"

using namespace vintara;

TEST(CalculosNomina, CosteHoraYPresentado) {
    EXPECT_EQ(CosteHoraNomina("30.000,00", "30.000,00", "0,00", "30,00", "1.000"), "39,00");
    EXPECT_EQ(CostePresentadoNomina("39,00", "500"), "19.500,00");
    // 10.000 plus 23,60 % is 12.360; over 1.720 hours that is 7,186, rounded to 7,19. Three
    // unrounded hours would come to 21,56.
    const std::string ch = CosteHoraNomina("10.000,00", "10.000,00", "0,00", "23,60", "1.720");
    EXPECT_EQ(ch, "7,19");
    EXPECT_EQ(CostePresentadoNomina(ch, "3"), "21,57"); // from the rounded cost per hour
    // An empty amount or zero hours gives an empty cost, so nothing is divided by zero.
    EXPECT_EQ(CosteHoraNomina("1", "1", "", "1", "1"), "");
    EXPECT_EQ(CosteHoraNomina("1", "1", "0", "1", "0"), "");
    EXPECT_EQ(CostePresentadoNomina("", "3"), "");
    ASSERT_TRUE(ComprobarHorasNomina("10", "11"));
    EXPECT_EQ(ComprobarHorasNomina("10", "11")->campo, "horest");
    EXPECT_FALSE(ComprobarHorasNomina("10", "10"));
}

TEST(CalculosFactura, ImportePresentadoYPeriodo) {
    EXPECT_EQ(ImportePresentadoFactura("100,00", "21,00"), "121,00");
    // Text that is not a number adds nothing, leaving only the VAT.
    EXPECT_EQ(ImportePresentadoFactura("abc", "21,00"), "21,00");
    struct {
        const char* fecha;
        const char* esperado;
    } casos[] = {
        {"31/12/2010", "SI"}, {"31/12/2011", "NO"}, {"01/01/2012", "SI"}, {"01-01-2011", "NO"}};
    // Both ends of the period count as inside, and hyphens are read like slashes.
    for (auto c : casos)
        EXPECT_EQ(ForaTerminiFactura(c.fecha, "01/01/2011", "31/12/2011"), c.esperado) << c.fecha;
    EXPECT_FALSE(ForaTerminiFactura("", "01/01/2011", "31/12/2011"));
    EXPECT_FALSE(ForaTerminiFactura("01/01/2011", "", "31/12/2011"));
}

TEST(CalculosFactura, Coherencia) {
    EXPECT_FALSE(ComprobarImportesFactura("-100,00", "-100,00", "-21,00", "-21,00"));
    struct {
        const char *b, *i, *v, *vi, *campo;
    } casos[] = {
        {"100", "150", "0", "0", "importbase"},
        {"100", "50", "10", "20", "importiva"},
        {"100", "10", "30", "20", "importdezere"},
        {"100,00", "50,00", "150,00", "0,00", "importiva"},
    };
    for (auto c : casos) {
        auto r = ComprobarImportesFactura(c.b, c.i, c.v, c.vi);
        ASSERT_TRUE(r) << c.campo;
        EXPECT_EQ(r->campo, c.campo);
    }
    // Two cases above blame importiva, so the message is what tells VAT above the base from
    // imputed VAT above VAT.
    EXPECT_EQ(ComprobarImportesFactura("100,00", "50,00", "150,00", "0,00")->mensaje,
              "L'import IVA no pot ser més gran que l'import base factura");
}

TEST(CalculosPais, UnidadesYAceptar) {
    std::string t = "007";
    // The text is normalised in place: the result reports only a failure, and the leading zeros go
    // from t itself.
    EXPECT_FALSE(ValidarUnidadesPais(t));
    EXPECT_EQ(t, "7");
    t = "150";
    EXPECT_EQ(ValidarUnidadesPais(t), "El valor introduït ha de ser menor o igual que 99.");
    t = "";
    EXPECT_FALSE(ValidarUnidadesPais(t));
    // Zero units need no document, three do, and empty units fail before the document is looked
    // at.
    EXPECT_FALSE(ComprobarPais("0", ""));
    ASSERT_TRUE(ComprobarPais("3", ""));
    EXPECT_EQ(ComprobarPais("3", "")->mensaje,
              "El camp \"Documentació que presenta\" no pot estar buit.");
    EXPECT_EQ(ComprobarPais("", "")->campo, "uni_pre");
}
