/*
 * Checks which mandatory fields are reported as empty, with which text and on which control.
 * ComprobarObligatorios walks a list of control descriptions, takes the values from the
 * justification and the enabled, colour and obligatory flags from the window state, and appends
 * what it finds to a TListaErrores. The tests vary one of these inputs at a time, and the last one
 * covers the error list on its own.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "form/ComprobarObligatorios.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "model/NormalizarProyecto.h"

using namespace vintara;

namespace {

TJustificacion Nueva(const std::string& fixture, bool telematico) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), telematico);
}

// The two parts of an entry that matter for the cover. The defaulted comparison lets whole vectors
// be compared, order included.
struct Error {
    std::string texto, control;
    bool operator==(const Error&) const = default;
};
// GoogleTest finds this operator through the type's namespace and prints readable entries when a
// comparison fails.
std::ostream& operator<<(std::ostream& o, const Error& e) {
    return o << e.texto << " @" << e.control;
}

// Also checks that container and row are empty, since cover fields belong to no grid; that is why
// Error can drop both.
std::vector<Error> Errores(const TListaErrores& l) {
    std::vector<Error> v;
    for (const auto& e : l.Entradas()) {
        EXPECT_EQ(e.contenedor, "");
        EXPECT_EQ(e.fila, "");
        v.push_back({e.texto, e.control});
    }
    return v;
}

// Starts from a new list on each call, so errors of an earlier check never carry over. idioma
// chooses the sentence only: the label after the dash follows the list's own language, which is
// not set here, so a Spanish message still ends in "Sol·licitud: prova".
std::vector<Error> Portada(TJustificacion& j, const TEstadoVentana& v,
                           std::string_view idioma = "cat") {
    TListaErrores l;
    ComprobarObligatorios(ControlesDe("sc1"), j, v, idioma, l);
    return Errores(l);
}

Error E(const std::string& nombre, const std::string& control) {
    return {"[Error] El camp \"" + nombre + "\" no pot estar buit. - Sol·licitud: prova", control};
}

} // namespace

TEST(ComprobarObligatorios, PortadaEnPaperLlistaCadaErrorEnOrdre) {
    // IND12-0001 admits partial justifications: the group correo is mandatory too.
    TJustificacion j = Nueva("IND12-0001.xml", false);
    // Taken once and used again after the edits below: the check reads the values from the
    // justification, not from this state.
    const TEstadoVentana v = EstadoAlAbrir(j, false, true);
    EXPECT_EQ(Portada(j, v),
              (std::vector<Error>{
                  E("declaració de les variacions de les altres ajudes", "sol1"),
                  E("presenten un informe d'auditoria", "sol7"),
                  E("presenten una justificació Total/Parcial final o parcial", "sol5"),
                  E("municipi", "solmunif"),
                  E("dia", "soldiaf"),
                  E("mes", "BitBtnMes"), // read-only field: the picker gets the focus
                  E("any", "BitBtnAnyo"),
              }));

    // These are the other boxes of the three groups, reported above on sol1, sol7 and sol5: one
    // ticked member is enough for its group.
    j.Marcar("sol2", true);
    j.Marcar("sol8", true);
    j.Marcar("sol6", true);
    // Only the first element names its type; the list takes std::pair from it and the rest
    // convert. The month keeps its trailing space and still counts as filled.
    for (auto [c, val] : {std::pair{"solmunif", "Girona"},
                          {"soldiaf", "3"},
                          {"solmesf", "Gener "},
                          {"solanyof", "2012"}})
        j.PonerCampo(c, val);
    EXPECT_TRUE(Portada(j, v).empty());
}

TEST(ComprobarObligatorios, ModeTelematicDemanaElRepresentantINoLaSignatura) {
    TJustificacion j = Nueva("TEL19-0003.xml", true);
    const TEstadoVentana v = EstadoAlAbrir(j, true, true);
    j.Marcar("sol1", true);
    j.Marcar("sol7", true);
    j.Marcar("sol5", true);
    // Neither the municipality nor the date was written, yet nothing is reported: in this mode
    // they are not demanded.
    EXPECT_TRUE(Portada(j, v).empty());
    j.PonerCampo("solnombre", "");
    j.PonerCampo("soldni", "");
    EXPECT_EQ(Portada(j, v), (std::vector<Error>{E("nom del sol·licitant", "solnombre"),
                                                 E("DNI del sol·licitant", "soldni")}));
    // Spanish messages and document label.
    EXPECT_EQ(Portada(j, v, "es").front().texto,
              "[Error] El campo \"nom del sol·licitant\" no puede estar vacío. - Sol·licitud: "
              "prova");
}

TEST(ComprobarObligatorios, CampDeshabilitatNomesSiEsBlanc) {
    TJustificacion j = Nueva("IND12-0001.xml", false);
    TEstadoVentana v = EstadoInicial();
    const TDescripcionCampo camp{.nombre = "C_152", .nombreCampo = "càrrec", .obligado = true};
    const TDescripcionCampo depen{
        .nombre = "C_700", .nombreCampo = "telèfon", .obligado = true, .obligadoSi = "C_710"};
    // Holds pointers to the two local descriptions, which must outlive it.
    const std::vector<const TDescripcionCampo*> llista{&camp, &depen};
    v.Campo("C_152").obligado = v.Campo("C_700").obligado = true;

    // Each row sets every input that varies, so the order of the rows does not matter. With C_710
    // empty only C_152 can be reported; in the last row its text "x" brings in C_700 as well,
    // which makes 1 + 1 = 2.
    struct Cas {
        bool habilitat;
        int color;
        std::string condicio;
        std::size_t errors;
    } casos[] = {
        {true, ColorEditable, "", 1},  // enabled, empty
        {false, ColorBlanco, "", 1},   // disabled but white: still checked
        {false, ColorEditable, "", 0}, // disabled on the editable background: skipped
        {true, ColorEditable, "x", 2}, // ObligadoSi's field has text: C_700 counts too
    };
    for (const Cas& c : casos) {
        v.Campo("C_152").habilitado = c.habilitat;
        v.Campo("C_152").color = c.color;
        j.PonerCampo("C_710", c.condicio);
        TListaErrores l;
        ComprobarObligatorios(llista, j, v, "cat", l);
        EXPECT_EQ(l.Entradas().size(), c.errors) << c.habilitat << " " << c.color;
    }
}

TEST(ComprobarObligatorios, GrupOblitagoriAvisaUnaVegadaAlPrimerMembre) {
    TJustificacion j = Nueva("IND12-0001.xml", false);
    TEstadoVentana v = EstadoAlAbrir(j, false, true);
    // Only the two boxes of Manifesta, the second listed first: the group is still reported
    // once, on its first member.
    std::vector<const TDescripcionCampo*> llista;
    // The outer loop goes by name, so sol2 comes before sol1 whatever order the catalogue has.
    for (auto n : {"sol2", "sol1"})
        for (const TDescripcionCampo* c : ControlesDe("sc1"))
            if (c->nombre == n)
                llista.push_back(c);
    TListaErrores l;
    ComprobarObligatorios(llista, j, v, "cat", l);
    EXPECT_EQ(Errores(l),
              (std::vector<Error>{E("declaració de les variacions de les altres ajudes", "sol1")}));
    v.gruposObligados["Manifesta"] = false;
    // The list only accumulates: without this the error of the first check would still be there.
    l.LimpiarErrores();
    ComprobarObligatorios(llista, j, v, "cat", l);
    EXPECT_TRUE(l.Vacia());
}

TEST(ListaErrores, TextoYDocumento) {
    TListaErrores l;
    EXPECT_TRUE(l.Vacia());
    l.AnadirError("Doc 1", "Falta", 2, "FrameDespesa0_tab", "xmlCostPresentat");
    // The language applies to entries added from here on; the first entry keeps its Catalan label.
    l.FijarIdioma("es");
    l.AnadirError("Doc 1", "Falta", 0, "", "pag");
    l.AnadirError("Doc <1>", "A & B", 0, "", "pag");
    EXPECT_NE(HtmlErrores(l).find("[Error] A &amp; B - Solicitud: Doc &lt;1&gt;"),
              std::string::npos);
    ASSERT_EQ(l.Entradas().size(), 3u);
    EXPECT_EQ(l.Entradas()[0].texto, "[Error] Falta - Sol·licitud: Doc 1");
    // Row numbers are stored as text, and 0 stands for no row and becomes an empty string.
    EXPECT_EQ(l.Entradas()[0].fila, "2");
    EXPECT_EQ(l.Entradas()[0].contenedor, "FrameDespesa0_tab");
    EXPECT_EQ(l.Entradas()[1].texto, "[Error] Falta - Solicitud: Doc 1");
    EXPECT_EQ(l.Entradas()[1].fila, "");
    // The document name is cut out of the message by its label, so the language must be the one
    // the entry was written in.
    EXPECT_EQ(DocumentoDeError(l.Entradas()[0].texto, "cat"), "Doc 1");
    EXPECT_EQ(DocumentoDeError(l.Entradas()[1].texto, "es"), "Doc 1");
    EXPECT_FALSE(l.Vacia());
    const std::string html = HtmlErrores(l);
    EXPECT_NE(html.find("<tr><td>[Error] Falta - Sol·licitud: Doc 1</td></tr>"), std::string::npos);
    EXPECT_EQ(PistaErrores("cat"), "Faci doble click per anar a l'error.");
    l.LimpiarErrores();
    EXPECT_TRUE(l.Vacia());
}
