// A filled page read as text in one pass must give what the DOM round trip gives, byte for
// byte, or step aside for it: same page, same name and label, same failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "Soporte.h"
#include "printing/PaginaTForms.h"
#include "printing/PlantillasImpreso.h"
#include "printing/RellenarPlantilla.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Xml.h"

using namespace vintara;

namespace {

// What a read gives: the page or the failure's message.
struct Resultado {
    std::string texto, nombre, etiqueta, error;
    bool operator==(const Resultado&) const = default;
};

template <typename F> Resultado Probar(F leer) {
    try {
        TDocumento d = leer();
        return {d.texto, d.nombre, d.etiqueta, ""};
    } catch (const ErrorVintara& e) {
        return {"", "", "", e.what()};
    }
}

void Comparar(const std::string& pagina, bool sinArbol, const std::string& caso) {
    const Resultado arbol = Probar([&] { return LeerPaginaArbol(pagina); });
    const Resultado leido = Probar([&] { return LeerPagina(pagina); });
    EXPECT_EQ(leido, arbol) << caso << "\n" << leido.texto << "\n" << arbol.texto;
    EXPECT_EQ(LeerPaginaSinArbol(pagina).has_value(), sinArbol) << caso;
    if (auto d = LeerPaginaSinArbol(pagina)) {
        EXPECT_EQ(d->texto, arbol.texto) << caso;
        EXPECT_EQ(d->nombre, arbol.nombre) << caso;
    }
}

constexpr const char* Declaracion = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n";

} // namespace

// Every installed template, unfilled: each is read without a tree.
TEST(PaginaTForms, PlantillasInstaladasSeLeenSinArbol) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(test::Recursos() / "Plantillas")) {
        if (e.path().extension() != ".xml")
            continue;
        ++n;
        Comparar(TextoPlantilla(test::LeerTodo(e.path())), true, e.path().filename().string());
    }
    EXPECT_GE(n, 12);
}

// Values as a page fill writes them, into a detail page's text and into an empty cell.
TEST(PaginaTForms, ValoresDanLoMismoQueElArbol) {
    const std::string plantilla = TextoPlantilla(
        test::LeerTodo(test::Recursos() / "Plantillas" / "VNTA12_formulari_pag3.xml"));
    const struct {
        const char* valor;
        bool sinArbol;
    } casos[] = {
        {"a & b < c > d ]]> e", true},
        {"\"cometes\" i 'apòstrofs'", true},
        {"línia\r\nsegona\rtercera\n", true},
        {"acaba en CR\r", true},
        {"tab\tseparat", true},
        {"Proveïdor «Ç» € 𝄞 \xC2\x85", true},
        {"", true},
        {"&amp; ja escapat &#13; #xmlNom#", true},
        {"control \x01 prohibit", false},
        {"U+FFFE \xEF\xBF\xBE", false},
        {"UTF-8 trencat \xC3(", false},
        {"suplent \xED\xA0\x80", false},
    };
    for (const auto& c : casos) {
        TValoresPlantilla v;
        v.Poner("xmlNom", c.valor);
        v.Poner("xmlCategoria", c.valor);
        v.Poner("xmlConcepte", "");
        Comparar(v.Aplicar(plantilla), c.sinArbol, c.valor);
    }
}

// Markup the one pass does not write as the serialiser would goes through the tree; markup
// that is not well-formed fails with the parser's reason.
TEST(PaginaTForms, MarcadoQueSoloElArbolSabeEscribir) {
    const struct {
        std::string cuerpo;
        bool sinArbol;
    } casos[] = {
        {"<p class=\"a\"></p><br/><td></td>", true},
        {"<!-- nota\r\n -->text\r\n", true},
        {"<p title=\"a &amp; &quot;b&quot;&#10;\">x</p>", true},
        {"<p title='simple'>x</p>", false},
        {"<p  class=\"a\">x</p>", false},
        {"<br />", false},
        {"<p title=\"a>b\">x</p>", false},
        {"<p>&#65;&#x42;</p>", false},
        {"<p><![CDATA[a<b]]></p>", false},
        {"<p>a > b</p>", false},
        {"<?pi x?>", false},
        {"<p lang=\"ca\" xmlns=\"http://www.w3.org/1999/xhtml\">x</p>", false},
        {"<p a=\"1\" a=\"2\">x</p>", false},
        {"<x:p>x</x:p>", false},
        {"<p>x</q>", false},
        {"<p>sense tancar", false},
        {"<!-- a -- b -->", false},
    };
    for (const auto& c : casos)
        Comparar(std::string(Declaracion) + "<tforms>\r\n<tform><name>n &quot;1&quot;</name>" +
                     "<label>Pàgina</label>" + c.cuerpo + "</tform>\r\n</tforms>\r\n",
                 c.sinArbol, c.cuerpo);
    // Not a single tform in a bare tforms: the tree decides.
    for (const char* otra : {"<html><body>dos</body></html>", "<tforms a=\"1\"><tform/></tforms>",
                             "<tforms><tform/><tform/></tforms>", "<tforms><tformx/></tforms>",
                             "<tforms><tform><name>a<b/></name></tform></tforms>", "", "texto"})
        Comparar(otra, false, otra);
}

// A page read with a hole for a value reads, once the value is put in, as the page with the
// value escaped in place of the mark; where that cannot be vouched for, no hole is given.
TEST(PaginaTForms, HuecoConValorComoLaPaginaEntera) {
    const std::string marca = "\x01\x02";
    const auto pagina = [&](const std::string& dentro) {
        return std::string(Declaracion) + "<tforms><tform><name>p</name><label>L</label><html>" +
               dentro + "</html></tform></tforms>";
    };
    const std::string valor = "<a x=\"1\">R&amp;D «Ç» €</a>\n\t'q'";
    // The mark alone in its element, inside text, beside other markup.
    for (const std::string& dentro :
         {"<div>" + marca + "</div>", "<p>abans " + marca + " després</p><br/>",
          "<div><span/>" + marca + "<b>x</b></div>"}) {
        const auto h = LeerPaginaConHueco(pagina(dentro), marca);
        ASSERT_TRUE(h) << dentro;
        std::string escapado;
        AnadirTextoEscapado(escapado, valor);
        std::string entera = dentro;
        entera.replace(entera.find(marca), marca.size(), escapado);
        EXPECT_EQ(PaginaConValor(*h, valor).texto, LeerPaginaArbol(pagina(entera)).texto) << dentro;
        EXPECT_EQ(h->pagina.nombre, "p");
    }
    // Twice, in the name, or nowhere: no hole.
    for (const std::string& dentro : {"<p>" + marca + marca + "</p>", std::string("<p>x</p>")})
        EXPECT_FALSE(LeerPaginaConHueco(pagina(dentro), marca)) << dentro;
    EXPECT_FALSE(LeerPaginaConHueco(
        std::string("<tforms><tform><name>") + marca + "</name></tform></tforms>", marca));
    // Values the serialiser writes otherwise, or cannot write.
    EXPECT_EQ(LargoValorEscapado(valor), valor.size() + 4 + 3 * 4);
    for (const std::string& malo : {std::string("a\rb"), std::string("a\x01"), std::string("\xC3"),
                                    std::string("\xEF\xBF\xBE")})
        EXPECT_FALSE(LargoValorEscapado(malo)) << malo;
}
