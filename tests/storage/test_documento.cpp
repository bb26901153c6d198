/*
 * Follows the request document through creation, saving, loading, editing, copying and checking,
 * and decrypts the saved file where the exact bytes matter. Fixtures are encrypted straight from
 * raw XML, so a test can hold headers, foreign elements or faults that the class would not write
 * itself. The quicker routes, a tabla kept outside the tree and a campo read without the whole
 * file, are compared with the plain route through the full tree and must agree with it. Tests that
 * need files use temporary folders of their own, but the save limit is shared by the process and
 * has to be put back.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "storage/ClaveCifrado.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Writes a document with the given header elements (absent when the value is nullptr).
fs::path Escribir(const test::CarpetaTemporal& dir, const std::string& cabecera,
                  const std::string& datos = "") {
    // The name is fixed, so a second call in the same folder replaces the first document.
    const auto f = dir / "doc.zef";
    // Both texts go in as raw XML, neither escaped nor checked, which is what lets later tests
    // build broken documents.
    TCrypto(ClaveCifrado())
        .GuardarCifrado(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><solicitud><cabecera>" +
                               cabecera + "</cabecera>" + datos + "</solicitud>");
    return f;
}

} // namespace

// The two digits before the dash end up in versionform: ABC12-345 gives VNT12 here, and XY07-1
// gives VNT07 in the next test.
TEST(Documento, NuevoTieneSoloLaCabeceraEnOrden) {
    TSolicitud s = TSolicitud::Nueva("ABC12-345");
    const std::string xml = s.Serializar();
    const auto hash = s.Cabecera("hash");
    // creacion follows the six elements: the document's own, so that no side file of another
    // document of its name is taken for its own.
    const auto creacion = s.Cabecera("creacion");
    // The whole text is compared, so the order of the elements and the short form of the empty
    // ones are part of the format. The hash and creacion values are taken from the document itself
    // because they differ from one document to the next.
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><solicitud><cabecera>"
                   "<versionform>VNT12</versionform><versionproy>06/07/2012</versionproy>"
                   "<version>2.3</version><hash>" +
                       hash + "</hash><estado/><codigoZEFOR/><creacion>" + creacion +
                       "</creacion></cabecera></solicitud>");
    // A SHA-256 digest written in hexadecimal: 32 bytes, 64 characters.
    EXPECT_EQ(hash.size(), 64u);
    EXPECT_EQ(creacion.size(), 37u) << creacion;
    // The same code gives another creacion the second time, so the value identifies the document
    // and not its code.
    EXPECT_NE(TSolicitud::Nueva("ABC12-345").Cabecera("creacion"), creacion);
    EXPECT_FALSE(s.TieneDatos());
}

TEST(Documento, LaHuellaSeCalculaConHashVacio) {
    TSolicitud s = TSolicitud::Nueva("XY07-1");
    // The stamp cannot cover itself, so it is taken over the text with hash emptied. The XML
    // declaration is left out as well: the digested text starts at the solicitud element.
    const std::string sinHash =
        "<solicitud><cabecera><versionform>VNT07</versionform><versionproy>06/07/2012"
        "</versionproy><version>2.3</version><hash/><estado/><codigoZEFOR/><creacion>" +
        s.Cabecera("creacion") + "</creacion></cabecera></solicitud>";
    EXPECT_EQ(s.Cabecera("hash"), TCrypto::HuellaSHA256(sinHash));
    // Recomputing on an unchanged document gives the same stamp; a change gives another.
    EXPECT_EQ(s.CalcularHuella(), s.Cabecera("hash"));
    // Changing a campo leaves the stored stamp as it was, and CalcularHuella returns the new one
    // without storing it. The header therefore lags behind until the document is saved or
    // ActualizarHuella is called.
    s.PonerCampo("soldni", "12345678Z");
    EXPECT_NE(s.CalcularHuella(), s.Cabecera("hash"));
}

TEST(Documento, GuardarYCargarConservaCamposTablasYElementosAjenos) {
    test::CarpetaTemporal dir;
    // cdnumrefdocum is not among the elements a new document has; it stands for what another
    // program may have put there, and must survive both saving and Edit.
    const auto f =
        Escribir(dir, "<versionform>VNT12</versionform><versionproy>06/07/2012</versionproy>"
                      "<version>2.3</version><hash/><estado>Presentada</estado>"
                      "<codigoZEFOR>A1</codigoZEFOR><cdnumrefdocum>77</cdnumrefdocum>");
    TSolicitud s = TSolicitud::Cargar(f);
    s.PonerCampo("solnom", "Àgora & Cia <SL>");
    // Filled in so that Edit has something to empty further down.
    s.PonerCampo("codZEFOR_S_1", "A1");
    // Rows of different lengths, with an empty cell in the middle: they must come back as they
    // were, neither padded nor cut.
    s.PonerTabla("grid_participants", {{"a", "", "ç"}, {"b"}});
    s.Guardar(f);

    TSolicitud r = TSolicitud::Cargar(f);
    EXPECT_EQ(r.Campo("solnom"), "Àgora & Cia <SL>");
    EXPECT_EQ(r.Tabla("grid_participants"), (FilasTabla{{"a", "", "ç"}, {"b"}}));
    EXPECT_EQ(r.Cabecera("cdnumrefdocum"), "77");
    // The fixture had an empty hash, so this stamp was written by Guardar.
    EXPECT_EQ(r.Cabecera("hash"), r.CalcularHuella());

    // Edit works on the file and not on a loaded object, so the result has to be loaded again. It
    // empties the state, the code and the codZEFOR_S_1 campo, keeps the rest and stamps the
    // document anew.
    EditarSolicitud(f);
    TSolicitud e = TSolicitud::Cargar(f);
    EXPECT_EQ(e.Estado(), "");
    EXPECT_EQ(e.CodigoZEFOR(), "");
    EXPECT_EQ(e.Campo("codZEFOR_S_1"), "");
    EXPECT_EQ(e.Campo("solnom"), "Àgora & Cia <SL>");
    EXPECT_EQ(e.Cabecera("cdnumrefdocum"), "77");
    EXPECT_EQ(e.Cabecera("hash"), e.CalcularHuella());
}

TEST(Documento, DuplicarVaciaEstadoYCodigoConHuellaNueva) {
    test::CarpetaTemporal dir;
    // This header has no creacion, so the test can tell that the copy is given one and that the
    // source is left without.
    const auto f = Escribir(dir,
                            "<versionform>VNT12</versionform><versionproy>06/07/2012</versionproy>"
                            "<version>2.3</version><hash/><estado>Presentada</estado>"
                            "<codigoZEFOR>Z9</codigoZEFOR>",
                            "<datos><campos><campo><nombre>codZEFOR_S_1</nombre><valor>Z9</valor>"
                            "</campo></campos></datos>");
    DuplicarSolicitud(f, dir / "copia.zef");
    // Loaded before Edit runs on the copy, so c still holds the earlier creacion for the last
    // comparison.
    TSolicitud c = TSolicitud::Cargar(dir / "copia.zef");
    EXPECT_EQ(c.Estado(), "");
    EXPECT_EQ(c.CodigoZEFOR(), "");
    EXPECT_EQ(c.Campo("codZEFOR_S_1"), "Z9"); // only Edit empties these
    EXPECT_EQ(c.Cabecera("hash"), c.CalcularHuella());
    EXPECT_EQ(TSolicitud::Cargar(f).Estado(), "Presentada");
    // The copy is another document: a creation of its own, the original keeps having none.
    EXPECT_FALSE(c.Cabecera("creacion").empty());
    EXPECT_EQ(TSolicitud::CabeceraEnFichero(f, "creacion"), "");
    EditarSolicitud(dir / "copia.zef");
    EXPECT_EQ(TSolicitud::CabeceraEnFichero(dir / "copia.zef", "creacion"),
              c.Cabecera("creacion")); // Edit keeps it: still the same document
}

TEST(Documento, ComprobarSolicitud) {
    // The date is looked at before the form: ABC12 with 01/01/2011 is "Anterior", not "Ajena". Nor
    // is the date a plain minimum, since 06/02/2005 is accepted while the later 01/01/2011 is not.
    // A missing date or an empty form makes the document foreign.
    struct Caso {
        const char* cabecera;
        const char* esperado;
    } casos[] = {
        {"<versionform>VNT12</versionform><versionproy>06/02/2005</versionproy>",
         "SolicitudValida"},
        {"<versionform>VNT13</versionform><versionproy>06/07/2012</versionproy>",
         "SolicitudValida"},
        {"<versionform>ABC12</versionform><versionproy>06/07/2012</versionproy>", "SolicitudAjena"},
        {"<versionform>ABC12</versionform><versionproy>01/01/2011</versionproy>",
         "SolicitudAnterior"},
        {"<versionform>VNT12</versionform><versionproy>01/01/2011</versionproy>",
         "SolicitudAnterior"},
        {"<versionform>VNT12</versionform>", "SolicitudAjena"},
        {"<versionform/><versionproy>06/07/2012</versionproy>", "SolicitudAjena"},
    };
    for (const auto& c : casos) {
        test::CarpetaTemporal dir;
        const auto f = Escribir(dir, c.cabecera);
        EXPECT_EQ(NombreResultado(ComprobarSolicitud(f)), c.esperado) << c.cabecera;
        EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "doc.zef;"); // no plain copy left
    }
}

TEST(Documento, FicherosQueNoSonDocumentosFallanSinTocarNada) {
    test::CarpetaTemporal dir;
    TCrypto c(ClaveCifrado());
    // The faults lie at different depths: bytes that were never encrypted, a text that is not XML
    // or stops halfway, a well-formed tree with another root, and a document encrypted with
    // another key.
    struct Caso {
        const char* nombre;
        std::string bytes;
    } casos[] = {
        {"corto", "12345"},
        {"no-xml", c.CifrarFlujo("això no és XML")},
        {"truncado", c.CifrarFlujo("<solicitud><cabecera>")},
        {"otra-raiz", c.CifrarFlujo("<ini><proxy/></ini>")},
        {"clave-ajena", TCrypto("altra").CifrarFlujo("<solicitud/>")},
        {"entidad-externa",
         c.CifrarFlujo("<!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                       "<solicitud><cabecera><versionform>&x;</versionform></cabecera>"
                       "</solicitud>")},
    };
    for (const auto& caso : casos) {
        const auto f = dir / caso.nombre;
        test::EscribirTodo(f, caso.bytes);
        if (std::string(caso.nombre) == "entidad-externa") {
            // Parses, but the entity is never expanded: the file is simply not ours.
            EXPECT_EQ(ComprobarSolicitud(f), ResultadoComprobacion::SolicitudAjena);
        } else {
            EXPECT_THROW(ComprobarSolicitud(f), ErrorVintara) << caso.nombre;
        }
        // Checking must leave the file byte for byte as it was, also when it fails.
        EXPECT_EQ(test::LeerTodo(f), caso.bytes);
    }
}

// Saving writes the tree once and puts the stamp into that text: what reaches the file must
// be, byte for byte, the stamp updated and the document written again, also where the text
// cannot simply be patched (a comment or another "hash" element before the stamp).
TEST(Documento, GuardarEscribeLoMismoQueHuellaYSerializar) {
    test::CarpetaTemporal dir;
    // Besides those named above, the cases hold a campo value that merely looks like a hash
    // element once unescaped, a header with no hash at all, and a hash that carries an attribute.
    const std::string casos[] = {
        "<cabecera><versionform>VNT12</versionform><hash>viejo</hash><estado/></cabecera>"
        "<datos><campos><campo><nombre>a</nombre><valor>&lt;hash/&gt; Sol·licitud</valor>"
        "</campo></campos><tablas/></datos>",
        "<datos><x><hash/></x></datos><cabecera><hash/></cabecera>",
        "<cabecera><!-- <hash/> --><hash>abc</hash></cabecera>",
        "<cabecera><versionform>VNT12</versionform></cabecera>",
        "<cabecera><hash a=\"1\"/></cabecera>",
    };
    for (const std::string& c : casos) {
        const auto f = dir / "doc.zef";
        TSolicitud guardada = TSolicitud::DesdeXml("<solicitud>" + c + "</solicitud>");
        guardada.Guardar(f);
        // A second document is parsed from the same text because Guardar also changes the stamp in
        // the object it saves; the expected result must not come from that object.
        TSolicitud esperada = TSolicitud::DesdeXml("<solicitud>" + c + "</solicitud>");
        esperada.ActualizarHuella();
        EXPECT_EQ(TCrypto(ClaveCifrado()).DescifrarFicheroAMemoria(f), esperada.Serializar()) << c;
        EXPECT_EQ(guardada.Serializar(), esperada.Serializar()) << c;
    }
}

// A tabla kept outside the tree is saved as the same bytes as written into the tree, whatever
// its cells hold (the writer's escapes, empty rows and cells, text it cannot take as it is),
// and the tree keeps none of it.
TEST(Documento, TablaExternaSeGuardaComoDentroDelArbol) {
    test::CarpetaTemporal dir;
    // Tabla t starts with an old row that must not show up in the saved file, and mem2_5 stands
    // after it to show that the tables around the replaced one are kept.
    const std::string base =
        "<solicitud><cabecera><versionform>VNT12</versionform><hash/><estado/></cabecera>"
        "<datos><campos/><tablas><tabla><id>t</id><filas><fila><columna>vell</columna></fila>"
        "</filas></tabla><tabla><id>mem2_5</id><filas/></tabla></tablas></datos></solicitud>";
    // The carriage return has to be written as a character reference, or reading would turn it
    // into a line feed. The NUL case needs the explicit length 3, since a plain literal would end
    // at "x".
    const struct {
        const char* nombre;
        FilasTabla filas;
    } casos[] = {
        {"escapes", {{"a<b>&c\r\nd", "", "Sol·licitud €"}, {"", ""}, {}}},
        {"sense files", {}},
        {"NUL", {{std::string("x\0y", 3), "z"}}},
        {"no UTF-8", {{"\xff\xfe", "ok"}}},
    };
    for (const auto& c : casos) {
        const auto externa = dir / "externa.zef", arbol = dir / "arbol.zef";
        TSolicitud e = TSolicitud::DesdeXml(base);
        // TomarTabla hands the rows over and empties them in the tree, so the next line finds
        // none.
        EXPECT_EQ(e.TomarTabla("t"), (FilasTabla{{"vell"}})) << c.nombre;
        EXPECT_TRUE(e.Tabla("t").empty()) << c.nombre;
        // The writer gets the number of rows and asks for cells by row and column; a null pointer
        // ends the row. An empty row therefore answers null at column 0, and rows may differ in
        // length. The lambda refers to the rows without copying them, so they must outlive the
        // save.
        const TTablaExterna t{"t", c.filas.size(),
                              [&](std::size_t f, std::size_t k) -> const std::string* {
                                  return k < c.filas[f].size() ? &c.filas[f][k] : nullptr;
                              }};
        e.Guardar(externa, &t);
        TSolicitud a = TSolicitud::DesdeXml(base);
        a.PonerTabla("t", c.filas);
        a.Guardar(arbol);
        const TCrypto cifra(ClaveCifrado());
        EXPECT_EQ(cifra.DescifrarFicheroAMemoria(externa), cifra.DescifrarFicheroAMemoria(arbol))
            << c.nombre;
        EXPECT_EQ(e.SerializarConHuella(&t), a.SerializarConHuella()) << c.nombre;
        EXPECT_TRUE(e.Tabla("t").empty()) << c.nombre;
        // The tree of e holds no rows, yet its stamp equals that of a: the stamp covers the
        // external rows too.
        EXPECT_EQ(e.Cabecera("hash"), a.Cabecera("hash")) << c.nombre;
    }
}

// A tabla whose filas are read straight into cells gives what the tree gives, and leaves the
// tree as taking them from it would; whatever the tabla holds, wherever it stands.
TEST(Documento, FilasLeidasAparteComoDelArbol) {
    const auto tabla = [](const std::string& id, const std::string& filas) {
        return "<tabla><id>" + id + "</id><filas>" + filas + "</filas></tabla>";
    };
    // The first row has an empty columna, which must come back as an empty cell and not be
    // skipped.
    const std::string dos = "<fila><columna>a</columna><columna/></fila>"
                            "<fila><columna>b</columna><columna>c</columna></fila>";
    // A cell is the text at the start of its columna: "z<?pi q?>w" gives "z", and a columna that
    // opens with a comment or an element gives an empty cell, while CDATA is joined to the text
    // around it. The first tabla with the id counts, under the first datos and outside the
    // annexes. When the id comes after the filas, the reader cannot yet know whose rows they are,
    // so they go through the tree and aparte is false.
    const struct {
        const char* nombre;
        std::string datos;
        FilasTabla esperado;
        bool aparte; // read straight into cells, not through the tree
    } casos[] = {
        {"dues files",
         "<datos><tablas>" + tabla("t", dos) + "</tablas></datos>",
         {{"a", ""}, {"b", "c"}},
         true},
        {"referències i accents",
         "<datos><tablas>" +
             tabla("t", "<fila><columna>x &amp; &lt;y&gt; &#13;&#233; àç</columna></fila>") +
             "</tablas></datos>",
         {{"x & <y> \r\xc3\xa9 \xc3\xa0\xc3\xa7"}},
         true},
        {"blancs entre elements",
         "<datos>\n <tablas>\n  " + tabla("t", "\n <fila>\n  <columna> a </columna>\n </fila>\n") +
             "\n </tablas>\n</datos>",
         {{" a "}},
         true},
        {"comentari o element abans del text",
         "<datos><tablas>" +
             tabla("t", "<fila><columna><!--c-->a</columna><columna><b>x</b>y</columna>"
                        "<columna>z<?pi q?>w</columna></fila>") +
             "</tablas></datos>",
         {{"", "", "z"}},
         true},
        {"CDATA dins el text",
         "<datos><tablas>" + tabla("t", "<fila><columna>a<![CDATA[<b>]]>c</columna></fila>") +
             "</tablas></datos>",
         {{"a<b>c"}},
         true},
        {"altres elements dins files i fila",
         "<datos><tablas>" +
             tabla("t", "<altra><columna>no</columna></altra><fila>text<cel>no</cel>"
                        "<columna>si</columna></fila>") +
             "</tablas></datos>",
         {{"si"}},
         true},
        {"la primera taula de l'id",
         "<datos><tablas>" + tabla("u", dos) + tabla("t", "<fila><columna>1</columna></fila>") +
             tabla("t", "<fila><columna>2</columna></fila>") + "</tablas></datos>",
         {{"1"}},
         true},
        {"id després de les files",
         "<datos><tablas><tabla><filas><fila><columna>a</columna></fila></filas><id>t</id>"
         "</tabla></tablas></datos>",
         {{"a"}},
         false},
        {"taula d'un annex",
         "<datos><anexos><anexo><id>1</id><datos_anexo><tablas>" + tabla("t", dos) +
             "</tablas></datos_anexo></anexo></anexos><tablas>" +
             tabla("t", "<fila><columna>doc</columna></fila>") + "</tablas></datos>",
         {{"doc"}},
         true},
        {"segon datos",
         "<datos/><datos><tablas>" + tabla("t", dos) + "</tablas></datos>",
         {},
         false},
        {"sense files", "<datos><tablas>" + tabla("t", "") + "</tablas></datos>", {}, false},
        {"sense la taula", "<datos><tablas>" + tabla("u", dos) + "</tablas></datos>", {}, false},
    };
    const std::string cabecera = "<versionform>VNT12</versionform>";
    for (const auto& c : casos) {
        test::CarpetaTemporal dir;
        const auto f = Escribir(dir, cabecera, c.datos);
        TSolicitud arbol = TSolicitud::Cargar(f);
        // The second argument names the tabla whose filas are to be kept aside; Tabla still
        // returns them, so a caller sees no difference.
        TSolicitud aparte = TSolicitud::Cargar(f, "t");
        EXPECT_EQ(arbol.Tabla("t"), c.esperado) << c.nombre;
        EXPECT_EQ(aparte.Tabla("t"), c.esperado) << c.nombre;
        EXPECT_EQ(aparte.Tabla("u"), arbol.Tabla("u")) << c.nombre;
        // Until they are taken, the two trees differ by the filas kept aside.
        EXPECT_EQ(aparte.Serializar() != arbol.Serializar(), c.aparte) << c.nombre;
        // Once the rows have been taken from both documents nothing is left aside, and the two
        // trees must be written alike.
        EXPECT_EQ(arbol.TomarTabla("t"), c.esperado) << c.nombre;
        EXPECT_EQ(aparte.TomarTabla("t"), c.esperado) << c.nombre;
        EXPECT_EQ(aparte.Serializar(), arbol.Serializar()) << c.nombre;
        EXPECT_TRUE(aparte.Tabla("t").empty()) << c.nombre;
        EXPECT_EQ(aparte.Cambios(), arbol.Cambios()) << c.nombre;
    }
}

// Rewriting the tabla drops the filas kept aside: what is saved is what was written.
TEST(Documento, FilasAparteReescritas) {
    test::CarpetaTemporal dir;
    const auto f = Escribir(dir, "<versionform>VNT12</versionform>",
                            "<datos><tablas><tabla><id>t</id><filas><fila><columna>vell"
                            "</columna></fila></filas></tabla></tablas></datos>");
    TSolicitud s = TSolicitud::Cargar(f, "t");
    // If the rows kept aside outlived this call, the reads below would return "vell" in place of
    // "nou".
    s.PonerTabla("t", FilasTabla{{"nou"}});
    EXPECT_EQ(s.Tabla("t"), (FilasTabla{{"nou"}}));
    EXPECT_EQ(s.TomarTabla("t"), (FilasTabla{{"nou"}}));
    // A fresh load for each way of rewriting, so that the rows are aside again when ReservarTabla,
    // and then VaciarTablas, is called.
    TSolicitud r = TSolicitud::Cargar(f, "t");
    r.ReservarTabla("t");
    EXPECT_TRUE(r.TomarTabla("t").empty());
    TSolicitud v = TSolicitud::Cargar(f, "t");
    v.VaciarTablas();
    // VaciarTablas removes the tabla itself, not just its rows.
    EXPECT_FALSE(v.TieneTabla("t"));
    EXPECT_TRUE(v.Tabla("t").empty());
}

// A broken document fails alike both ways, with libxml2's own words.
TEST(Documento, FilasAparteDocumentoTrencat) {
    // A closing tag that does not match, an entity that was never declared, and a text that breaks
    // off inside a cell. Escribir still adds its closing tags to the last one, so the parser meets
    // a wrong tag there and not the end of the file.
    for (const std::string datos :
         {"<datos><tablas><tabla><id>t</id><filas><fila><columna>a</fila></filas></tabla>"
          "</tablas></datos>",
          "<datos><tablas><tabla><id>t</id><filas><fila><columna>a &noexisteix; b</columna>"
          "</fila></filas></tabla></tablas></datos>",
          "<datos><tablas><tabla><id>t</id><filas><fila><columna>a"}) {
        test::CarpetaTemporal dir;
        const auto f = Escribir(dir, "<versionform>VNT12</versionform>", datos);
        std::string arbol, aparte;
        try {
            TSolicitud::Cargar(f);
        } catch (const ErrorVintara& e) {
            arbol = e.what();
        }
        try {
            TSolicitud::Cargar(f, "t");
        } catch (const ErrorVintara& e) {
            aparte = e.what();
        }
        // Without this, two loads that both succeeded would compare as two equal empty messages.
        EXPECT_FALSE(arbol.empty()) << datos;
        EXPECT_EQ(aparte, arbol) << datos;
    }
}

// Read only as far as the campos, the value is the one the whole document gives.
TEST(Documento, CampoEnFicheroComoElDocumentoEntero) {
    const auto campo = [](const std::string& nombre, const std::string& valor) {
        return "<campo><nombre>" + nombre + "</nombre><valor>" + valor + "</valor></campo>";
    };
    // The campos must stand directly under the first datos: those inside a tabla or in a second
    // datos do not count. The first campo of the name wins even when its value is empty. A nombre
    // that opens with a comment has no leading text, so it matches nothing and the search goes on
    // to the next campo.
    const struct {
        std::string datos, esperado;
    } casos[] = {
        {"<datos><campos>" + campo("a", "1") + campo("ruta", "mem&amp;&#242;ria &lt;1&gt;.pdf") +
             "</campos><tablas/></datos>",
         "mem&òria <1>.pdf"},
        {"", ""},
        {"<datos/>", ""},
        {"<datos><campos/></datos>", ""},
        {"<datos>\n  <tablas><tabla><id>t</id><campos>" + campo("ruta", "no") +
             "</campos></tabla></tablas><x/>\n  <campos>\n    " + campo("ruta", "si.pdf") +
             "\n  </campos></datos>",
         "si.pdf"},
        {"<datos><tablas/></datos><datos><campos>" + campo("ruta", "segon") + "</campos></datos>",
         ""},
        {"<datos><campos>" + campo("ruta", "primer") + campo("ruta", "segon") + "</campos></datos>",
         "primer"},
        {"<datos><campos><campo><nombre><!--c-->ruta</nombre><valor>x</valor></campo>" +
             campo("ruta", "") + campo("ruta", "y") + "</campos></datos>",
         ""},
    };
    for (const auto& c : casos) {
        test::CarpetaTemporal dir;
        const auto f = Escribir(dir, "<versionform>VNT12</versionform>", c.datos);
        EXPECT_EQ(TSolicitud::CampoEnFichero(f, "ruta"), c.esperado) << c.datos;
        // The full load is held to the same expected value, so the short reading cannot drift away
        // from it.
        EXPECT_EQ(TSolicitud::Cargar(f).Campo("ruta"), c.esperado) << c.datos;
    }
}

TEST(Documento, CampoEnFicheroNoLeeMasAllaDeLosCampos) {
    test::CarpetaTemporal dir;
    // The parser reads ahead by a piece, so the fault lies well beyond it.
    const auto f = Escribir(dir, "",
                            "<datos><campos><campo><nombre>ruta</nombre><valor>r.pdf</valor>"
                            "</campo></campos><tablas>" +
                                std::string(1 << 20, 'x') + "<sin tancar></tablas></datos>");
    // Reading stops once the campos are over, so the malformed tag after a megabyte of text is not
    // reached; loading the whole document, below, does reach it.
    EXPECT_EQ(TSolicitud::CampoEnFichero(f, "ruta"), "r.pdf");
    EXPECT_THROW(TSolicitud::Cargar(f), ErrorVintara);

    // What it did read is checked as the whole reading would.
    const auto g = Escribir(dir, "<a></b>", "<datos><campos/></datos>");
    // Here the wrong closing tag is in the header, ahead of the campos, so the short reading meets
    // it as well.
    EXPECT_THROW(TSolicitud::CampoEnFichero(g, "ruta"), ErrorVintara);
    // Well-formed XML with another root: it has to be refused with a message of its own, not
    // answered with an empty value.
    TCrypto(ClaveCifrado()).GuardarCifrado(g, "<?xml version=\"1.0\"?><altra><datos/></altra>");
    try {
        (void)TSolicitud::CampoEnFichero(g, "ruta");
        ADD_FAILURE() << "a foreign root was read as a document";
    } catch (const ErrorVintara& e) {
        EXPECT_STREQ(e.what(),
                     "El fitxer no és un document de Vintara (falta l'element solicitud).");
    }
}

// What cannot be opened again is never written: a save over the limit is refused before a
// byte reaches the disk, and the file stays the one there was.
TEST(Documento, UnDesatQuePassariaElLimitEsRebutjaSenseTocarElFitxer) {
    test::CarpetaTemporal dir;
    const fs::path f = dir / "doc.zef";
    TSolicitud s = TSolicitud::Nueva("AB12-1");
    s.Guardar(f);
    const std::string abans = test::LeerTodo(f);
    // Lowered to 64 KiB so that small documents can pass it. The setting outlives the test, so it
    // is put back at the end; an ASSERT in between would leave the function early with the low
    // limit still in force.
    FijarLimiteGuardadoParaPruebas(64 * 1024);
    const std::string gran(70 * 1024, 'x');
    const std::string cella(40 * 1024, 'y');
    // The same cell serves both rows, and column 1 ends them: 2 × 40 KiB is over the limit
    // although one row would fit. A check that stopped after the first row would miss it.
    const TTablaExterna externa{
        "grid", 2, [&](std::size_t, std::size_t c) { return c == 0 ? &cella : nullptr; }};
    // Both ways of saving are tried: null keeps everything in the tree, the other writes the
    // external rows.
    for (const TTablaExterna* e : {static_cast<const TTablaExterna*>(nullptr), &externa}) {
        SCOPED_TRACE(e ? "taula externa" : "arbre");
        TSolicitud t = TSolicitud::Cargar(f);
        // The large campo belongs to the tree case alone, so that in the other one the external
        // rows by themselves cause the refusal.
        if (!e)
            t.PonerCampo("solnom", gran);
        try {
            t.Guardar(f, e);
            ADD_FAILURE() << "desat";
        } catch (const ErrorDemasiadoGrande& err) {
            EXPECT_NE(std::string(err.what()).find("més del que es pot tornar a obrir"),
                      std::string::npos)
                << err.what();
        }
        EXPECT_EQ(test::LeerTodo(f), abans);
        // No half-written temporary file may stay beside the document either.
        EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "doc.zef;");
    }
    // Just under it, it saves and opens again.
    TSolicitud t = TSolicitud::Cargar(f);
    // 60 KiB leaves 4 KiB under the limit for the rest of the document.
    t.PonerCampo("solnom", std::string(60 * 1024, 'z'));
    EXPECT_NO_THROW(t.Guardar(f));
    EXPECT_EQ(TSolicitud::Cargar(f).Campo("solnom").size(), 60u * 1024);
    FijarLimiteGuardadoParaPruebas(0);
}
