/*
 * Checks the XML that GenerarXmlEnvio builds from a pair of kept texts for each participant, a
 * form and a justification. Justificacion and Formulario make small inputs, and the output is
 * compared by fragments, as a whole, or by parsing it and writing it again. The other tests cover
 * what this rests on: the new justification template, the decoding of kept texts and the lists
 * that insert children at a position.
 */
#include <gtest/gtest.h>

#include "model/TextoParticipante.h"
#include "model/XmlEnvio.h"
#include "model/XmlJustificacion.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"

using namespace vintara;

namespace {

// Both values are spliced in as markup without escaping, so they must already be valid XML
// content. The fields importpresentat, costpresentat2 and documentacio are there to be dropped:
// FormaCompleta expects an output without them.
std::string Justificacion(const std::string& pagada, const std::string& fora) {
    return CodificarMarcadoParticipante(
        "<projectes><projecte><codiproj>X</codiproj><participants><participant>"
        "<codipart>P1</codipart><nif>B1</nif><fases><fase><incocupacio>1,00</incocupacio>"
        "<pressupost><catconany><categoria>C</categoria><concepte>K</concepte>"
        "<costpresentat>121,00</costpresentat><factures><factura><numfactura>F1</numfactura>"
        "<pagada>" +
        pagada + "</pagada><foratermini>" + fora +
        "</foratermini>"
        "<importpresentat>121,00</importpresentat></factura></factures>"
        "<costpresentat2>x</costpresentat2><documentacio>d</documentacio></catconany>"
        "</pressupost></fase></fases></participant></participants></projecte></projectes>");
}

// Carries the phase's code, name and year, which Justificacion lacks, so a complete phase in the
// output needs both texts.
std::string Formulario(const std::string& lopd) {
    return CodificarMarcadoParticipante(
        "<projectes><projecte><participants><participant><codipart>P1</codipart><lopd>" + lopd +
        "</lopd><fases><fase><codifase>F</codifase><nomfase>N</nomfase><anyfase>2012</anyfase>"
        "</fase></fases></participant></participants></projecte></projectes>");
}

} // namespace

TEST(XmlEnvio, PagadaYForaTermini) {
    // The two flags follow different rules: "si" in lower case counts as yes for pagada but gives
    // N for foratermini. An empty pagada removes its element, while an empty foratermini is
    // written as N.
    struct Caso {
        std::string pagada, fora, esperadoPagada, esperadoFora;
    } casos[] = {
        {"SI", "SI", "<pagada>S</pagada>", "<foratermini>S</foratermini>"},
        {"si", "si", "<pagada>S</pagada>", "<foratermini>N</foratermini>"},
        {"NO", "NO", "<pagada>N</pagada>", "<foratermini>N</foratermini>"},
        {"Leasing", "", "<pagada>L</pagada>", "<foratermini>N</foratermini>"},
        {"", "", "", "<foratermini>N</foratermini>"},
    };
    for (const auto& c : casos) {
        const std::string s = GenerarXmlEnvio(
            {"X", false, true, {{Formulario(""), Justificacion(c.pagada, c.fora)}}});
        // The search text has no closing bracket, so an empty <pagada/> would be caught as well.
        if (c.esperadoPagada.empty())
            EXPECT_EQ(s.find("<pagada"), std::string::npos) << c.pagada;
        else
            EXPECT_NE(s.find(c.esperadoPagada), std::string::npos) << c.pagada;
        EXPECT_NE(s.find(c.esperadoFora), std::string::npos) << c.fora;
    }
}

TEST(XmlEnvio, FormaCompleta) {
    // The first participant's form says S, yet N is expected, in line with the false in third
    // place. The second one's form is empty and gives a dash.
    const std::string s = GenerarXmlEnvio({"PRJ12-1",
                                           true,
                                           false,
                                           {{Formulario("S"), Justificacion("SI", "NO")},
                                            {Formulario(""), Justificacion("SI", "NO")}}});
    // Codifase, nomfase and anyfase come from the form, incocupacio and the budget from the
    // justification. Elements that neither input has, such as datafactura, are expected as empty
    // ones in their fixed place.
    const std::string participante1 =
        "<participant><codipart>P1</codipart><nif>B1</nif><lopd>N</lopd><fases><fase>"
        "<codifase>F</codifase><nomfase>N</nomfase><anyfase>2012</anyfase>"
        "<incocupacio>1,00</incocupacio><pressupost><catconany><categoria>C</categoria>"
        "<concepte>K</concepte><unitatspresent/><costpresentat>121,00</costpresentat><factures>"
        "<factura><numfactura>F1</numfactura><datafactura/><detall/><NIFproveidor/><proveidor/>"
        "<importbase/><importimputat/><importiva/><importimputativa/><observacions/>"
        "<datapagament/><pagada>S</pagada><foratermini>N</foratermini><altresajuts/></factura>"
        "</factures></catconany></pressupost></fase></fases></participant>";
    // The second participant is a copy of the first with the seven characters "<lopd>N" exchanged
    // for "<lopd>-"; nothing else may differ between them.
    EXPECT_EQ(s,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><projectes><projecte>"
              "<codiproj>PRJ12-1</codiproj><justparcial>S</justparcial><datasol/><docs><doc>"
              "<tipdoc>Imprès Vintara</tipdoc><refdoc/></doc></docs><participants>" +
                  participante1 +
                  std::string(participante1).replace(participante1.find("<lopd>N"), 7, "<lopd>-") +
                  "</participants></projecte></projectes>");
}

TEST(XmlEnvio, LopdDeOtrosParticipantes) {
    const std::string s = GenerarXmlEnvio(
        {"X",
         false,
         true,
         {{Formulario(""), Justificacion("", "")}, {Formulario("S"), Justificacion("", "")}}});
    // The second search starts one past the first match; from the same position it would find that
    // match again, and a single S would pass for two.
    const auto primero = s.find("<lopd>S</lopd>");
    ASSERT_NE(primero, std::string::npos);
    EXPECT_NE(s.find("<lopd>S</lopd>", primero + 1), std::string::npos);
}

// Written as text, the send form is what the DOM writes for the same tree: reading it back
// and writing it again changes no byte, whatever the values hold.
TEST(XmlEnvio, TextoEsElQueEscribiriaElArbol) {
    // Spliced in as markup, so the parser sees the characters behind the entities. The carriage
    // return has to be a reference: XML parsers turn a bare one into a line feed.
    const std::string raro = "a &amp; b &lt;c&gt; \"q\" 'ap' \t tab &#13; cr €";
    const std::string j = CodificarMarcadoParticipante(
        "<projectes><projecte><participants><participant><codipart>" + raro +
        "</codipart><fases><fase><pressupost><catconany><categoria>" + raro +
        "</categoria><pais/><factures><factura><detall>" + raro +
        "</detall><pagada>leasing</pagada></factura></factures><nomines><nomina><any>2012</any>"
        "</nomina></nomines></catconany><catconany/></pressupost></fase></fases></participant>"
        "</participants></projecte></projectes>");
    // The first row has no participants and a code that needs escaping. The second mixes a
    // readable pair with one whose form cannot be decoded and one whose justification cannot; the
    // output must still be well-formed.
    const TDatosEnvio casos[] = {
        {"A & <B>", false, false, {}},
        {"", true, true, {{Formulario("S"), j}, {"no és base64", j}, {Formulario(""), "x"}}},
    };
    for (const auto& c : casos) {
        const std::string s = GenerarXmlEnvio(c);
        EXPECT_EQ(TXml::Leer(s).Serializar("UTF-8"), s) << s;
    }
    // The round trip alone would also pass if the value had been lost, so this checks that it is
    // there, with quotes and tab left bare and the carriage return as a reference.
    EXPECT_NE(
        GenerarXmlEnvio(casos[1]).find("<detall>a &amp; b &lt;c&gt; \"q\" 'ap' \t tab &#13; cr"),
        std::string::npos);
}

TEST(XmlJustificacion, PlantillaNueva) {
    // The template goes through the kept form and back, so the declaration here is the kept text's
    // ISO-8859-1, not the UTF-8 of the send form.
    EXPECT_EQ(TextoPlanoParticipante(CodificarTextoParticipante(TXmlJustificacion::Nueva().Xml())),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><projectes><projecte><codiproj/>"
              "<participants><participant/></participants></projecte></projectes>");
    EXPECT_FALSE(DecodificarTextoParticipante("no és base64 ni xml"));
    EXPECT_FALSE(DecodificarTextoParticipante(""));
}

// Kept texts are decoded and parsed piece by piece: the tree is the one the whole decoded text
// gives, however the text falls across the pieces, and whatever cannot be read is absent.
TEST(TextoParticipante, DecodificadoPorTrozosComoEntero) {
    std::string grande = "<projectes>";
    // The growing number varies the length of the elements, which moves the accented characters
    // around relative to any piece boundary. The literal is split after \xaf because a hex escape
    // takes in every hex digit that follows, and the d of "dor" is one.
    for (int i = 0; i < 3000; ++i)
        grande += "<f n=\"" + std::to_string(i) +
                  "\">Prove\xc3\xaf"
                  "dor \xe2\x82\xac &amp; \xc2\xb7</f>";
    grande += "</projectes>";
    std::string partida = CodificarMarcadoParticipante(grande);
    // Each inserted break shifts the rest by one, hence a step of 77 for lines of 76: the first
    // goes in at 76 and the next at 153, with 76 characters between them.
    for (std::size_t i = 76; i < partida.size(); i += 77)
        partida.insert(i, "\n"); // wrapped Base64 decodes the same
    const struct {
        const char* nom;
        std::string base64;
        bool llegible;
    } casos[] = {
        {"gran", CodificarMarcadoParticipante(grande), true},
        {"base64 partit", partida, true},
        {"sense declaracio", CodificarBase64(Utf8ACp1252("<projectes><a>\xc3\xa7</a></projectes>")),
         true},
        {"declaracio sense final", CodificarBase64("<?xml version=\"1.0\" <projectes/>"), false},
        {"mal format", CodificarMarcadoParticipante("<projectes><a></projectes>"), false},
        {"buit", "", false},
    };
    for (const auto& c : casos) {
        const auto x = DecodificarTextoParticipante(c.base64);
        ASSERT_EQ(x.has_value(), c.llegible) << c.nom;
        if (!x)
            continue;
        // Without its declaration the plain text is parsed with no encoding named in it. The 2
        // skips the "?>" itself.
        std::string plano = TextoPlanoParticipante(c.base64);
        if (plano.rfind("<?xml", 0) == 0)
            plano.erase(0, plano.find("?>") + 2);
        EXPECT_EQ(XmlNodo(x->Raiz()), XmlNodo(TXml::Leer(plano).Raiz())) << c.nom;
    }
}

TEST(XmlJustificacion, ListasInsertanEnSuPosicion) {
    TXmlJustificacion j = TXmlJustificacion::Nueva();
    // Taken while the document has no docs element, and the same object still serves for the
    // insertions that follow.
    auto docs = j.Projecte().Docs();
    EXPECT_EQ(docs.Cuenta(), 0);
    EXPECT_FALSE(j.Projecte().Tiene("docs")); // reading creates nothing
    docs.Anadir().Escribir("tipdoc", "b");
    docs.Insertar(0).Escribir("tipdoc", "a");
    // Position 5 lies beyond the two elements present, so the new one goes to the end and is read
    // back at index 2.
    docs.Insertar(5).Escribir("tipdoc", "c");
    ASSERT_EQ(docs.Cuenta(), 3);
    EXPECT_EQ(docs.Elemento(0).Leer("tipdoc"), "a");
    EXPECT_EQ(docs.Elemento(2).Leer("tipdoc"), "c");
    // Index 3 is one past the end: the answer is an element that does not exist, not an error.
    EXPECT_FALSE(docs.Elemento(3).Existe());
}
