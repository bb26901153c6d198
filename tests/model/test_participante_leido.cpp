/*
 * Holds the streamed reading of a kept participant text to what the libxml2 tree gives. The first
 * test feeds a table of documents to LeerArbol, LeerEnFlujo and Leer, compares their node lists,
 * and then compares the tree reading with libxml2's own elements. The second runs the search
 * helpers over a flat node array and over the libxml2 tree. Pointers of the two kinds cannot be
 * compared directly, so both are turned into positions in document order first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ParticipanteLeido.h"
#include "model/TextoParticipante.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Textos.h"
#include "storage/Xml.h"

using namespace vintara;

namespace {

// Projecte puts this at the very start of the text, so the case without a declaration can cut it
// off again by its length.
constexpr std::string_view kDeclaracion = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// A kept text: written here in UTF-8, stored as Base64 of its Windows-1252 bytes; "{81}"
// stands for that byte, which no UTF-8 text converts to.
std::string Guardado(const std::string& utf8) {
    // The marker is replaced after the conversion: put in earlier, the lone byte would be invalid
    // UTF-8 input.
    return CodificarBase64(ReemplazarCaracter(Utf8ACp1252(utf8), "{81}", "\x81"));
}

std::string Projecte(const std::string& cuerpo) {
    return std::string(kDeclaracion) + "<projectes><projecte>" + cuerpo + "</projecte></projectes>";
}

// Every element as the tests compare them: name, text and the size of its subtree.
std::vector<std::string> Descripcion(const TTextoLeido& t) {
    // The subtree size is what tells nesting apart: by names and texts alone, <a/><b/> and
    // <a><b/></a> would give the same list.
    std::vector<std::string> r;
    for (const TNodoLeido& n : t.Nodos())
        r.push_back(std::string(n.nombre) + "|" + std::string(n.texto) + "|" +
                    std::to_string(n.tamano));
    return r;
}

// The libxml2 elements in document order.
void Elementos(NodoXml n, std::vector<NodoXml>& r) {
    // The element goes in before its children, so its index in r can be matched with the index in
    // Nodos(). Text between elements is stepped over by the two libxml2 calls below.
    r.push_back(n);
    for (xmlNodePtr h = xmlFirstElementChild(n); h; h = xmlNextElementSibling(h))
        Elementos(h, r);
}

// The two flags are separate because a text can be readable by the tree and still be declined by
// the stream. The table has no row the other way round.
struct Caso {
    const char* nombre;
    std::string texto; // UTF-8
    bool enFlujo;      // the streamed reading vouches for it
    bool legible;      // the tree reads it
};

} // namespace

// Wherever the streamed reading vouches for a text it gives the tree's elements and texts,
// and the combined reading always gives what the tree gives (also that it cannot be read).
TEST(ParticipanteLeido, FlujoYArbolLeenLoMismo) {
    const std::string completo = Projecte(
        "<codiproj>X</codiproj><participants><participant><codipart>P1</codipart>"
        "<fases><fase><nomfase>F</nomfase><pressupost><catconany><categoria>Cat</categoria>"
        "<factures><factura><numfactura>F1</numfactura><detall/></factura>"
        "<factura><numfactura>F2</numfactura></factura></factures></catconany>"
        "</pressupost></fase></fases></participant><participant/></participants>");
    // CDATA, comments, attributes and processing instructions are well-formed XML, so the tree
    // reads them while the stream returns nothing. An unexpected root name is no obstacle to
    // either. The rows after that one are malformed, and there both must come back empty.
    const Caso casos[] = {
        {"complet", completo, true, true},
        {"sense declaració", completo.substr(kDeclaracion.size()), true, true},
        {"entitats", Projecte("<nom>a &amp; b &lt;c&gt; &quot;d&apos; &#233;&#xE9;&#13;</nom>"),
         true, true},
        {"salts de línia", Projecte("<nom>u\r\ndos\rtres\n</nom>"), true, true},
        {"no ASCII", Projecte("<nom>Proveïdor € Ñ ·{81}</nom>"), true, true},
        {"elements buits", Projecte("<a/><b></b><c> </c>"), true, true},
        {"contingut mixt", Projecte("<a><b/>x</a><c>abc<b/>def</c>"), true, true},
        {"espais i sagnat",
         std::string(kDeclaracion) + "\n<projectes>\n  <projecte >\n    <a>1</a>\n  "
                                     "</projecte>\n</projectes>\n",
         true, true},
        {"noms repetits", Projecte("<a>1</a><a>2</a><b><a>3</a></b>"), true, true},
        {"CDATA", Projecte("<a><![CDATA[a<b]]></a>"), false, true},
        {"comentari", Projecte("<a>x<!-- c -->y</a>"), false, true},
        {"atribut", Projecte("<a lang=\"ca\">x</a>"), false, true},
        {"instrucció", Projecte("<?pi x?><a>x</a>"), false, true},
        {"una altra arrel", std::string(kDeclaracion) + "<altres><a>x</a></altres>", true, true},
        {"etiquetes creuades", Projecte("<a>x</b>"), false, false},
        {"sense tancar", std::string(kDeclaracion) + "<projectes><a>", false, false},
        {"buit", "", false, false},
        {"declaració sense final", "<?xml version=\"1.0\"", false, false},
        {"caràcter de control", Projecte("<a>x\x01</a>"), false, false},
        {"entitat no declarada", Projecte("<a>&nbsp;</a>"), false, false},
        {"text després de l'arrel", completo + "x", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string guardado = Guardado(c.texto);
        const auto arbol = TTextoLeido::LeerArbol(guardado);
        const auto flujo = TTextoLeido::LeerEnFlujo(guardado);
        // A failed ASSERT leaves the whole test, so the rows after it do not run; the EXPECT on
        // the stream lets the remaining comparisons go on.
        ASSERT_EQ(arbol.has_value(), c.legible);
        EXPECT_EQ(flujo.has_value(), c.enFlujo);
        const auto leido = TTextoLeido::Leer(guardado);
        ASSERT_EQ(leido.has_value(), c.legible);
        // Past this point leido holds a value too, since both were asserted against the same flag.
        if (!arbol)
            continue;
        // An empty result is expected for rows such as CDATA, where just the tree and the combined
        // reading are left to compare.
        if (flujo) {
            EXPECT_EQ(Descripcion(*flujo), Descripcion(*arbol));
        }
        EXPECT_EQ(Descripcion(*leido), Descripcion(*arbol));
        // The tree reading is libxml2's own tree, element for element.
        const auto xml = DecodificarTextoParticipante(guardado);
        ASSERT_TRUE(xml);
        std::vector<NodoXml> elementos;
        Elementos(xml->Raiz(), elementos);
        // The sizes have to agree before the loop uses one index on both lists.
        ASSERT_EQ(elementos.size(), arbol->Nodos().size());
        for (std::size_t i = 0; i < elementos.size(); ++i) {
            EXPECT_EQ(arbol->Nodos()[i].nombre, NombreNodo(elementos[i]));
            EXPECT_EQ(arbol->Nodos()[i].texto, VistaTextoNodo(elementos[i]));
        }
    }
}

// The helpers find over these nodes what the libxml2 helpers find over the tree.
TEST(ParticipanteLeido, BusquedasComoLasDelArbol) {
    // Three a elements sit directly in projecte and a fourth inside b, so the helpers must agree
    // on whether a nested one counts. No element is called g, which covers the search that finds
    // nothing.
    const std::string guardado = Guardado(
        Projecte("<a>1</a><b>x<a>dins</a></b><a>2</a><c/><a>3</a><d><e>4</e><f>5</f><e>6</e></d>"));
    const auto leido = TTextoLeido::LeerEnFlujo(guardado);
    const auto xml = DecodificarTextoParticipante(guardado);
    ASSERT_TRUE(leido && xml);
    // Filled in document order: projectes is 0, projecte 1, the first a 2, b 3, the nested a 4 and
    // d 8.
    std::vector<NodoXml> elementos;
    Elementos(xml->Raiz(), elementos);
    // The subtraction is valid just for pointers into leido's own array. Null becomes -1, the
    // value indiceXml gives for a node it does not find, so two failed searches compare equal.
    const auto indice = [&](NodoLeido n) {
        return n == nullptr ? -1 : static_cast<int>(n - leido->Nodos().data());
    };
    const auto indiceXml = [&](NodoXml n) {
        for (std::size_t i = 0; i < elementos.size(); ++i)
            if (elementos[i] == n)
                return static_cast<int>(i);
        return -1;
    };
    constexpr std::string_view nombres[] = {"a", "b", "c", "d", "e", "f", "g", "projecte"};
    // The same i picks the starting node on both sides, which relies on both lists being in
    // document order.
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        SCOPED_TRACE(i);
        const NodoLeido n = &leido->Nodos()[i];
        for (std::string_view nombre : nombres) {
            EXPECT_EQ(indice(BuscarHijo(n, nombre)), indiceXml(BuscarHijo(elementos[i], nombre)));
            std::vector<int> a, b;
            for (NodoLeido h : Hijos(n, nombre))
                a.push_back(indice(h));
            for (NodoXml h : Hijos(elementos[i], nombre))
                b.push_back(indiceXml(h));
            EXPECT_EQ(a, b);
        }
        // Compared as ordered lists, so a missing, extra or swapped result fails, and a null entry
        // would count as -1.
        std::vector<int> a, b;
        for (NodoLeido h : PrimerosHijos(n, nombres))
            a.push_back(indice(h));
        for (NodoXml h : PrimerosHijos(elementos[i], nombres))
            b.push_back(indiceXml(h));
        EXPECT_EQ(a, b);
    }
    // A missing node has nothing.
    EXPECT_EQ(BuscarHijo(NodoLeido{}, "a"), nullptr);
    EXPECT_TRUE(Hijos(NodoLeido{}, "a").empty());
    EXPECT_EQ(VistaTextoNodo(NodoLeido{}), "");
    // d holds elements and no text of its own, so the 4, 5 and 6 of its children must not show up
    // in its text. The calls can be nested without checks because a null parent gives null, as
    // tested above.
    EXPECT_EQ(TextoNodo(BuscarHijo(BuscarHijo(leido->Raiz(), "projecte"), "d")), "");
    EXPECT_EQ(TextoNodo(BuscarHijo(BuscarHijo(BuscarHijo(leido->Raiz(), "projecte"), "d"), "f")),
              "5");
}
