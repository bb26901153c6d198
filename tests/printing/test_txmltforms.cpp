#include <gtest/gtest.h>

#include <algorithm>

#include "Soporte.h"
#include "printing/TXMLTFORMS.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Zlib.h"

using namespace vintara;

namespace {

constexpr const char* Pagina = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                               "<tforms><tform><name>pag1</name><label>Sol·licitud</label>"
                               "<html><body><p>1.234,50 €</p></body></html></tform></tforms>";

} // namespace

TEST(TXMLTFORMS, PaginaTFormsGuardaSoloElTformSinDeclaracion) {
    TXMLTFORMS t;
    t.AnadirDocumento(Pagina);
    t.AnadirDocumento("<html><body>dos</body></html>");
    ASSERT_EQ(t.NumeroDocumentos(), 2u);
    EXPECT_EQ(t.Documento(0).texto, "<tform><name>pag1</name><label>Sol·licitud</label>"
                                    "<html><body><p>1.234,50 €</p></body></html></tform>");
    EXPECT_EQ(t.Documento(0).nombre, "pag1");
    EXPECT_EQ(t.Documento(0).etiqueta, "Sol·licitud");
    EXPECT_EQ(t.Documento(1).texto, "<html><body>dos</body></html>");
    EXPECT_EQ(t.Documento(1).nombre, "");
    EXPECT_EQ(t.TextoDocumento(1), "\r\n<html><body>dos</body></html>\r\n");
    EXPECT_EQ(t.TextoDocumento(2), "");
}

TEST(TXMLTFORMS, PaginaMalFormadaSeRechazaConSuMotivo) {
    TXMLTFORMS t;
    for (const char* malo : {"<html><body></html>", "", "texto"}) {
        try {
            t.AnadirDocumento(malo);
            ADD_FAILURE() << malo;
        } catch (const ErrorVintara& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("Error al abrir el XML del proceso: ", 0), 0u) << m;
            EXPECT_GT(m.size(), 35u) << "the reason follows";
        }
    }
    EXPECT_EQ(t.NumeroDocumentos(), 0u);
}

TEST(TXMLTFORMS, TextoTFormsExacto) {
    TXMLTFORMS t;
    t.AnadirDocumento(Pagina);
    t.AnadirAnexo("informe.pdf", "QUJD", FormatoZlibB64);
    t.AnadirAnexo("a&b.txt", "WFla", FormatoB64);
    t.AnadirAnexo("otro", "Wg==", 2);
    const std::string esperado =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
        "<tforms>\r\n"
        "\r\n<tform><name>pag1</name><label>Sol\xB7licitud</label>"
        "<html><body><p>1.234,50 \x80</p></body></html></tform>\r\n"
        "<procedure></procedure>\r\n"
        "<workflow>\r\n</workflow>\r\n"
        "<instance>\r\n</instance>\r\n"
        "<attachments>\r\n"
        "\t<attachment>\r\n\t\t<name>informe.pdf</name>\r\n\t\t<format>ZLIB_B64</format>\r\n"
        "\t\t<data>QUJD</data>\r\n\t</attachment>\r\n"
        "\t<attachment>\r\n\t\t<name>a&b.txt</name>\r\n\t\t<format>B64</format>\r\n"
        "\t\t<data>WFla</data>\r\n\t</attachment>\r\n"
        "\t<attachment>\r\n\t\t<name>otro</name>\r\n"
        "\t\t<data>Wg==</data>\r\n\t</attachment>\r\n"
        "</attachments>\r\n"
        "<security>\r\n <signatures>\r\n </signatures>\r\n</security>\r\n"
        "</tforms>\r\n";
    const std::string texto = t.SerializarTForms(0);
    EXPECT_EQ(texto, esperado);
    EXPECT_EQ(DecodificarBase64(t.SerializarTForms(1)), texto);
    EXPECT_EQ(DescomprimirZlib(t.SerializarTForms(2)), texto);
    EXPECT_EQ(DescomprimirBase64(t.SerializarTForms(3)), texto);
    EXPECT_THROW(t.SerializarTForms(4), ErrorVintara);
}

TEST(TXMLTFORMS, DocumentoVacio) {
    TXMLTFORMS t;
    EXPECT_EQ(t.SerializarTForms(0),
              "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<tforms>\r\n"
              "<procedure></procedure>\r\n<workflow>\r\n</workflow>\r\n<instance>\r\n"
              "</instance>\r\n<attachments>\r\n</attachments>\r\n<security>\r\n <signatures>\r\n"
              " </signatures>\r\n</security>\r\n</tforms>\r\n");
}

TEST(TXMLTFORMS, GuardarTForms) {
    TXMLTFORMS t;
    t.AnadirDocumento(Pagina);
    try {
        t.GuardarTForms("", 0);
        ADD_FAILURE();
    } catch (const ErrorVintara& e) {
        EXPECT_STREQ(e.what(), "guardar:debe indicar una ruta");
    }
    test::CarpetaTemporal tmp;
    t.GuardarTForms(tmp / "t.b64", 3);
    EXPECT_EQ(test::LeerTodo(tmp / "t.b64"), t.SerializarTForms(3));
    EXPECT_EQ(test::ListarCarpeta(tmp.ruta()), "t.b64;");
}

// Written piece by piece, the text is the one the kept print gives, however its pages and a
// page's value fall across the pieces: a character cut between two pieces is not split.
TEST(TXMLTFORMS, EscritorPorPiezasComoElTexto) {
    std::string valor, grande = "<tforms><tform><name>g</name><html><p>";
    for (int i = 0; i < 30000; ++i) {
        valor += "<f n=\"" + std::to_string(i) +
                 "\">Prove\xC3\xAF"
                 "dor \xE2\x82\xAC &</f>";
        grande += "\xC2\xB7\xE2\x82\xAC" + std::to_string(i);
    }
    grande += "</p></html></tform></tforms>";
    const auto hueco = LeerPaginaConHueco(
        "<tforms><tform><name>p</name><html><div>\x01\x02</div></html></tform></tforms>",
        "\x01\x02");
    ASSERT_TRUE(hueco);
    TXMLTFORMS t;
    t.AnadirDocumento(PaginaConValor(*hueco, valor), 0);
    t.AnadirDocumento(grande);
    t.AnadirAnexo("a", "QUJD", FormatoZlibB64);
    const std::string esperado = t.SerializarTForms(0);
    for (std::size_t pieza : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{70000}}) {
        std::string escrito;
        std::size_t llamadas = 0;
        TEscritorTForms e([&](std::string_view p) {
            escrito += p;
            ++llamadas;
        });
        EXPECT_EQ(llamadas, 0u); // nothing goes out before the first page
        std::string_view resto = valor;
        e.Pagina(*hueco, [&](char* destino, std::size_t n) {
            n = std::min({n, pieza, resto.size()});
            resto.copy(destino, n);
            resto.remove_prefix(n);
            return n;
        });
        e.Pagina(t.Documento(1).texto);
        e.Anexo({"a", FormatoZlibB64, "QUJD"});
        e.Terminar();
        EXPECT_EQ(escrito, esperado) << pieza;
        EXPECT_GT(llamadas, 10u) << pieza; // handed on in pieces, not whole
    }
}
