/*
 * Runs NormalizarProyecto over sample projects and inline XML, then checks the order of budget
 * lines and countries, the elements dropped and the errors raised. Results are walked through
 * TXmlFormulario by participant, phase and line, or compared as markup where exact content
 * matters. One test goes on to turn a normalised participant into its stored text and decode it
 * again.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "model/NormalizarProyecto.h"
#include "model/TextoParticipante.h"
#include "model/XmlFormulario.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;

namespace {

// Throws ErrorVintara when the XML is malformed, which EntradasIncorrectas relies on.
TXml Fixture(const std::string& nombre) {
    return TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / nombre));
}

// Gives one "categoria/concepte" string per budget line in document order, so a single comparison
// catches wrong order, lost lines and duplicates.
std::vector<std::string> Lineas(TFParticipant p) {
    std::vector<std::string> v;
    auto l = p.Fase().Pressupost();
    for (int i = 0; i < l.Cuenta(); ++i)
        v.push_back(l.Elemento(i).Leer("categoria") + "/" + l.Elemento(i).Leer("concepte"));
    return v;
}

} // namespace

// The category is compared before the concept: "A/Viatges" stays ahead of "B/Compra de material"
// although V comes after C.
TEST(NormalizarProyecto, OrdenaCategoriasYConceptosSinDeNiApostrofo) {
    auto f = TXmlFormulario::DesdeXml(NormalizarProyecto(Fixture("COOP12-0004.xml")));
    ASSERT_TRUE(f);
    auto ps = f->Projecte().Participants();
    ASSERT_EQ(ps.Cuenta(), 3);
    EXPECT_EQ(Lineas(ps.Elemento(0)),
              (std::vector<std::string>{"A/Compra d'equips", "A/Viatges", "B/Compra de material"}));
    // "Despeses equipament" sorts before "Despeses personal".
    EXPECT_EQ(Lineas(ps.Elemento(1)), (std::vector<std::string>{"Despeses/Despeses d'equipament",
                                                                "Despeses/Despeses de personal"}));
}

TEST(NormalizarProyecto, PaisesConUnidadesOrdenadosComoTexto) {
    auto f = TXmlFormulario::DesdeXml(NormalizarProyecto(Fixture("COOP12-0004.xml")));
    TFCatcon viatges = f->Projecte().Participants().Elemento(0).Fase().Pressupost().Elemento(1);
    // Sorting decides which line sits at index 1, so a change in order stops the test here instead
    // of giving puzzling country failures.
    ASSERT_EQ(viatges.Leer("concepte"), "Viatges");
    auto paisos = viatges.Paisos();
    ASSERT_EQ(paisos.Cuenta(), 3); // Itàlia (0 units) dropped
    std::vector<std::string> orden;
    for (int i = 0; i < paisos.Cuenta(); ++i)
        orden.push_back(paisos.Elemento(i).Leer("ordre") + " " +
                        paisos.Elemento(i).Leer("nompais"));
    // The ordre values are compared as text, character by character, so "10" comes before "2".
    EXPECT_EQ(orden, (std::vector<std::string>{"1 Alemanya", "10 Regne Unit", "2 França"}));
    // Blanks of a country name survive the "^" round trip.
    EXPECT_EQ(XmlNodo(paisos.Elemento(1).Nodo()),
              "<pais><nompais>Regne Unit</nompais><ordre>10</ordre><unitatsaprov>1</unitatsaprov>"
              "<costsubven>100</costsubven><unitatsjustif>0</unitatsjustif>"
              "<costgestionat>0</costgestionat></pais>");
    // A line without kept countries gets no paisos; the totals are not copied.
    TFCatcon sin = f->Projecte().Participants().Elemento(0).Fase().Pressupost().Elemento(0);
    EXPECT_FALSE(sin.Tiene("paisos"));
}

TEST(NormalizarProyecto, ParticipanteSinLopdYSinPresupuestoVacio) {
    const TXml n = NormalizarProyecto(Fixture("COOP12-0004.xml"));
    // Serialised and read again, so the checks also cover what survives being written out.
    auto f = TXmlFormulario::DesdeXml(TXml::Leer(n.Serializar()));
    TFParticipant p0 = f->Projecte().Participants().Elemento(0);
    EXPECT_FALSE(p0.Tiene("lopd"));
    TFParticipant p2 = f->Projecte().Participants().Elemento(2);
    // The whole element is compared: this fase has no pressupost at all, while an empty
    // incocupacio is kept as a self-closed element.
    EXPECT_EQ(XmlNodo(p2.Fase().Nodo()),
              "<fase><codifase>F1</codifase><nomfase>Fase 1</nomfase><anyfase>2012</anyfase>"
              "<iniciinv>01/01/2011</iniciinv><fiinv>31/12/2011</fiinv><incocupacio/>"
              "<incocupjustif/></fase>");
}

TEST(NormalizarProyecto, TextoDeParticipanteContieneSoloEseParticipante) {
    const TXml n = NormalizarProyecto(Fixture("COOP12-0004.xml"));
    // Index 1 is C0002, the middle one of three, so a neighbour leaking in from either side would
    // show.
    NodoXml p =
        Hijos(BuscarHijo(BuscarHijo(n.Raiz(), "projecte"), "participants"), "participant")[1];
    const std::string texto = TextoPlanoParticipante(TextoFormularioParticipante(p));
    // With position 0, rfind tries only the beginning of the text, which makes it a starts-with
    // test.
    EXPECT_EQ(texto.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><projectes><projecte>"
                          "<participants><participant><codipart>C0002</codipart>",
                          0),
              0u);
    auto d = DecodificarTextoParticipante(TextoFormularioParticipante(p));
    ASSERT_TRUE(d);
    NodoXml projecte = BuscarHijo(d->Raiz(), "projecte");
    // The search text has no closing bracket, so codiproj would be found even if it were empty or
    // had attributes.
    EXPECT_EQ(XmlNodo(projecte).find("<codiproj"), std::string::npos);
    EXPECT_EQ(Hijos(BuscarHijo(projecte, "participants"), "participant").size(), 1u);
    // Latin-1 letters travel as single bytes.
    EXPECT_NE(TextoFormularioParticipante(p), CodificarMarcadoParticipante(""));
}

TEST(NormalizarProyecto, EntradasIncorrectas) {
    EXPECT_THROW(NormalizarProyecto(Fixture("unitats_no_enteres.xml")), ErrorVintara);
    EXPECT_THROW(NormalizarProyecto(Fixture("sense_projecte.xml")), ErrorVintara);
    // The reading inside Fixture throws here; NormalizarProyecto is not called.
    EXPECT_THROW(Fixture("trencat.xml"), ErrorVintara);
    try {
        NormalizarProyecto(Fixture("unitats_no_enteres.xml"));
    } catch (const ErrorVintara& e) {
        // The message has to quote the offending value. If nothing were thrown this line would be
        // skipped, but the EXPECT_THROW on the same file above would fail.
        EXPECT_NE(std::string(e.what()).find("1.5"), std::string::npos);
    }
}

TEST(NormalizarProyecto, CategoriasQueSoloDifierenEnMayusculasNoPierdenLineas) {
    const TXml r = TXml::Leer(
        "<projectes><projecte><participants><participant><fases><fase><pressupost>"
        "<catcon><categoria>inversions</categoria><concepte>b</concepte></catcon>"
        "<catcon><categoria>Inversions</categoria><concepte>a</concepte></catcon>"
        "<catcon><categoria></categoria><concepte>c</concepte></catcon>"
        "</pressupost></fase></fases></participant></participants></projecte></projectes>");
    auto f = TXmlFormulario::DesdeXml(NormalizarProyecto(r));
    // The three lines survive: the two spellings count as separate categories, the empty category
    // comes first, and capital "I" sorts before "i".
    EXPECT_EQ(Lineas(f->Projecte().Participants().Elemento(0)),
              (std::vector<std::string>{"/c", "Inversions/a", "inversions/b"}));
}
