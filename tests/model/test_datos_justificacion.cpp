/*
 * Compares two ways of reading a justification stored as Base64 of Windows-1252 XML: through a
 * tree, and through a faster streamed reading. The streamed one may decline a text by returning no
 * value, and the combined LeerDatosJustificacion must still give the tree's answer. Helpers wrap a
 * fragment in its outer elements and encode it, a table of cases goes through all three readers,
 * and a last test pins concrete values from the streamed one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "model/DatosJustificacion.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Textos.h"

using namespace vintara;

namespace vintara {
// Readable failures: the values, not the bytes of the objects.
void PrintTo(const TDatosJustificacion& d, std::ostream* os) {
    // Shared by ajuts, facturas and nominas; the quotes make empty and blank cells visible.
    // googletest finds PrintTo by argument-dependent lookup, so the function has to stay in the
    // namespace of TDatosJustificacion.
    const auto filas = [&](const std::vector<FilaLeida>& v) {
        for (const auto& f : v) {
            *os << " [";
            for (const auto& c : f)
                *os << '"' << c << "\" ";
            *os << ']';
        }
    };
    *os << "ha_justificat=" << d.haJustificat << " auditoria=" << d.auditoria << " ajuts:";
    filas(d.ajuts);
    *os << " fase=" << d.tieneFase << " incocupacio=" << d.incocupacio;
    for (const auto& c : d.pressupost) {
        *os << "\n catconany " << c.categoria << '|' << c.concepte << '|' << c.tienePais << c.pais
            << '|' << c.unitatspresent << '|' << c.costpresentat2 << '|' << c.documentacio
            << " factures:";
        filas(c.facturas);
        *os << " nomines:";
        filas(c.nominas);
    }
}
} // namespace vintara

namespace {

// A name's place here is its column in the rows read, so numfactura lands at index 1. The first
// name is empty: no element fills that column, and it stays "".
constexpr std::string_view kFactura[] = {"", "numfactura", "detall", "importpresentat"};
constexpr std::string_view kNomina[] = {"DNIpersona", "costtotalpresentat"};
constexpr THojasItems kHojas{kFactura, kNomina};

constexpr std::string_view kDeclaracion = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// A kept text: written here in UTF-8, stored as Base64 of its Windows-1252 bytes; "{81}"
// stands for that byte, which no UTF-8 text converts to.
std::string Guardado(const std::string& utf8) {
    // The order matters. A lone 0x81 byte is not valid UTF-8, so it goes in after the conversion
    // to Windows-1252 and before the Base64 step. The readers give it back as U+0081.
    return CodificarBase64(ReemplazarCaracter(Utf8ACp1252(utf8), "{81}", "\x81"));
}

// A whole justification around the first participant's markup.
std::string Participante(const std::string& cuerpo) {
    // cuerpo goes in unescaped, so a case can plant entities or broken markup exactly as written.
    return std::string(kDeclaracion) +
           "<projectes><projecte><codiproj>X</codiproj><participants><participant>" + cuerpo +
           "</participant></participants></projecte></projectes>";
}

// Puts cuerpo inside a single catconany, the budget line that the readers return as pressupost[0].
std::string Linea(const std::string& cuerpo) {
    return Participante("<fases><fase><pressupost><catconany>" + cuerpo +
                        "</catconany></pressupost></fase></fases>");
}

struct Caso {
    const char* nombre;
    std::string texto;         // UTF-8
    bool enFlujo;              // the streamed reading vouches for it
    // True with enFlujo false means that the tree has to answer alone. No case has the reverse,
    // since the streamed reading must not vouch for a text the tree refuses.
    bool legible;              // the tree reads a justification from it
    // When empty, the check on it is skipped, so a row that gives "" rests on the comparison
    // between readers.
    std::string concepte = {}; // of the first line, when given
};

} // namespace

// Both readings give the same values wherever the streamed one vouches for a text, and the
// combined reading always gives what the tree gives (also that a text cannot be read).
TEST(DatosJustificacion, FlujoYArbolLeenLoMismo) {
    // Covers many branches at once: the second factura has its fields in reverse order,
    // costpresentat2 comes after nomines, one line has a pais and the other has none, and the last
    // ajut is empty.
    const std::string completo = Participante(
        "<codipart>P2</codipart><ha_justificat>S</ha_justificat><auditoria>N</auditoria>"
        "<fases><fase><incocupacio>1,50</incocupacio><pressupost>"
        "<catconany><categoria>Cat</categoria><concepte>Con</concepte>"
        "<unitatspresent>3</unitatspresent><costpresentat>2,00</costpresentat>"
        "<factures><factura><numfactura>F1</numfactura><detall>d1</detall>"
        "<importpresentat>1,00</importpresentat></factura>"
        "<factura><importpresentat>1,00</importpresentat><numfactura>F2</numfactura></factura>"
        "</factures><nomines><nomina><DNIpersona>1X</DNIpersona>"
        "<costtotalpresentat>5,00</costtotalpresentat></nomina></nomines>"
        "<costpresentat2>7,00</costpresentat2><documentacio>doc</documentacio></catconany>"
        "<catconany><categoria>Cat</categoria><concepte>Altre</concepte><pais>França</pais>"
        "<factures><factura><numfactura>F3</numfactura></factura></factures></catconany>"
        "</pressupost></fase></fases><altresajuts><ajut><organisme>Org</organisme>"
        "<import_subv>9,00</import_subv></ajut><ajut/></altresajuts>");
    // Rules behind the expected values: a CR LF pair or a lone CR becomes LF, but a CR written as
    // a character reference stays CR. The first direct child of a given name wins, so "sí" is
    // taken over both the concepte nested in desconegut and the later "segon". A value is the text
    // before the first child element or comment, hence "abc" from mixed content and "a" from the
    // comment case.
    const Caso casos[] = {
        {"complet", completo, true, true, "Con"},
        {"sense declaració", completo.substr(kDeclaracion.size()), true, true, "Con"},
        {"entitats",
         Linea("<concepte>a &amp; b &lt;c&gt; &quot;d&apos; &#233;&#xE9;&#13;"
               "</concepte>"),
         true, true, "a & b <c> \"d' éé\r"},
        {"salts de línia", Linea("<concepte>u\r\ndos\rtres\n</concepte>"), true, true,
         "u\ndos\ntres\n"},
        {"no ASCII", Linea("<concepte>Proveïdor € Ñ ·{81}</concepte>"), true, true,
         "Proveïdor € Ñ ·\u0081"},
        {"elements buits",
         Linea("<categoria/><concepte></concepte><pais/><factures/><nomines></nomines>"), true,
         true, ""},
        {"camps que falten", Linea("<factures><factura><detall>x</detall></factura></factures>"),
         true, true, ""},
        {"sense fases", Participante("<ha_justificat>N</ha_justificat>"), true, true},
        {"elements desconeguts",
         Linea("<desconegut><concepte>no</concepte></desconegut><concepte>sí</concepte>"
               "<concepte>segon</concepte><factures><factura><extra><numfactura>no"
               "</numfactura></extra><numfactura>F</numfactura><numfactura>G</numfactura>"
               "</factura></factures><factures><factura><numfactura>H</numfactura>"
               "</factura></factures>"),
         true, true, "sí"},
        {"segon participant i segona fase",
         std::string(kDeclaracion) +
             "<projectes><projecte><participants><participant><fases><fase><incocupacio>1"
             "</incocupacio></fase><fase><incocupacio>2</incocupacio></fase></fases>"
             "</participant><participant><auditoria>S</auditoria></participant>"
             "</participants></projecte><projecte/></projectes>",
         true, true},
        {"contingut mixt", Linea("<categoria><b/>x</categoria><concepte>abc<b/>def</concepte>"),
         true, true, "abc"},
        {"espais i sagnat",
         std::string(kDeclaracion) +
             "\n<projectes>\n  <projecte>\n    <participants>\n      <participant>\n"
             "        <fases><fase><pressupost><catconany >\n<concepte>  </concepte>"
             "</catconany ></pressupost></fase></fases>\n      </participant>\n"
             "    </participants>\n  </projecte>\n</projectes>\n",
         true, true, "  "},
        {"CDATA", Linea("<concepte><![CDATA[a<b]]></concepte>"), false, true, "a<b"},
        {"comentari", Linea("<concepte>a<!-- c -->b</concepte>"), false, true, "a"},
        {"atribut", Linea("<concepte lang=\"ca\">a</concepte>"), false, true, "a"},
        {"instrucció", Linea("<?pi x?><concepte>a</concepte>"), false, true, "a"},
        {"DOCTYPE",
         std::string(kDeclaracion) + "<!DOCTYPE projectes><projectes><projecte><participants>"
                                     "<participant/></participants></projecte></projectes>",
         false, true},
        {"etiquetes creuades", Linea("<concepte>a</categoria>"), false, false},
        {"tancament més llarg", Linea("<concepte>a</concepteb>"), false, false},
        {"tancament amb espai", Linea("<concepte>a</concepte\n>"), true, true, "a"},
        {"sense tancar", Participante("<fases>"), false, false},
        {"tancament sense obrir", "</projectes><projectes/>", false, false},
        {"una altra arrel", std::string(kDeclaracion) + "<altres><projecte/></altres>", false,
         false},
        {"buit", "", false, false},
        {"declaració sense final", "<?xml version=\"1.0\"", false, false},
        {"]]> al text", Linea("<concepte>a]]>b</concepte>"), false, false},
        {"caràcter de control", Linea("<concepte>a\x01</concepte>"), false, false},
        {"referència no vàlida", Linea("<concepte>&#0;</concepte>"), false, false},
        {"entitat no declarada", Linea("<concepte>&nbsp;</concepte>"), false, false},
        {"contingut després de l'arrel", completo + "<projectes/>", false, false},
        {"text després de l'arrel", completo + "x", false, false},
    };
    for (const Caso& c : casos) {
        // Adds the case name to any failure in this iteration, as the Base64 text would not
        // identify it.
        SCOPED_TRACE(c.nombre);
        const std::string guardado = Guardado(c.texto);
        const auto arbol = LeerDatosJustificacionArbol(guardado, kHojas);
        // Gives no value for CDATA, comments, attributes, processing instructions and DOCTYPE,
        // which are valid XML that the tree can read, as well as for malformed text.
        const auto flujo = LeerDatosJustificacionEnFlujo(guardado, kHojas);
        // A mismatch here ends the whole test, so later cases do not run.
        ASSERT_EQ(arbol.has_value(), c.legible);
        EXPECT_EQ(flujo.has_value(), c.enFlujo);
        if (flujo && arbol) {
            EXPECT_EQ(*flujo, *arbol);
        }
        // Compares optionals: for an unreadable text both sides have to be empty.
        EXPECT_EQ(LeerDatosJustificacion(guardado, kHojas), arbol);
        if (arbol && !c.concepte.empty()) {
            // Stops before pressupost[0] is taken from an empty list.
            ASSERT_FALSE(arbol->pressupost.empty());
            EXPECT_EQ(arbol->pressupost[0].concepte, c.concepte);
        }
    }
}

// What the complete text holds, read the fast way: the values land where they belong.
TEST(DatosJustificacion, ValoresDelFlujo) {
    // Fields come out of order or not at all: importpresentat precedes numfactura, import_subv
    // precedes organisme, and detall and DNIpersona are missing. Values have to be placed by name
    // and not by position.
    const std::string texto = Participante(
        "<ha_justificat>S</ha_justificat><fases><fase><incocupacio>1,50</incocupacio>"
        "<pressupost><catconany><categoria>Cat</categoria><pais/><factures><factura>"
        "<importpresentat>1,00</importpresentat><numfactura>F2</numfactura></factura>"
        "</factures><nomines><nomina><costtotalpresentat>5</costtotalpresentat></nomina>"
        "</nomines></catconany></pressupost></fase></fases><altresajuts><ajut>"
        "<import_subv>9,00</import_subv><organisme>Org</organisme></ajut></altresajuts>");
    const auto d = LeerDatosJustificacionEnFlujo(Guardado(texto), kHojas);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->haJustificat, "S");
    EXPECT_TRUE(d->tieneFase);
    EXPECT_EQ(d->incocupacio, "1,50");
    // Fatal because the next line takes a reference to element 0.
    ASSERT_EQ(d->pressupost.size(), 1U);
    const TDatosCatconany& c = d->pressupost[0];
    // The pais element is present but empty; the flag records presence, not content.
    EXPECT_TRUE(c.tienePais);
    // Cells follow kFactura and not the XML: the unnamed column, numfactura, the missing detall as
    // "", then the amount that came first in the text.
    EXPECT_EQ(c.facturas, (std::vector<FilaLeida>{{"", "F2", "", "1,00"}}));
    EXPECT_EQ(c.nominas, (std::vector<FilaLeida>{{"", "5"}}));
    ASSERT_EQ(d->ajuts.size(), 1U);
    EXPECT_EQ(d->ajuts[0][0], "Org");
    // kHojas names no columns for ajuts, so their order is fixed by the reader: organisme is 0 and
    // import_subv is 7.
    EXPECT_EQ(d->ajuts[0][7], "9,00");
}
