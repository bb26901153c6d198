// Loading PDF files: every rejecting check on small hand-made files (tests/fixtures/pdf,
// written by generar.py), the model the loader builds, and files from common tools.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Soporte.h"
#include "printing/pdf/TFlujo.h"
#include "printing/pdf/TLibPDF.h"
#include "printing/pdf/TRef.h"
#include "printing/pdf/TVector.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& nombre) {
    return test::Fixtures() / "pdf" / nombre;
}

// "valid" or the message the load raised.
std::string Verificar(const fs::path& ruta, int modo = TLibPDF::kRenumerar) {
    try {
        // The constructor does the whole load, so building the object is the check. Just
        // ErrorVintara is turned into text; another kind of exception would escape and fail the
        // calling test.
        TLibPDF pdf(ruta, modo);
        return "valid";
    } catch (const ErrorVintara& e) {
        return e.what();
    }
}

// The result is compared as a whole, offset included, so a row also fixes which check fires and
// where, not merely that the file is refused.
struct Caso {
    const char* fichero;
    const char* resultado;
};

// Two tests run through this table, one loading from disk and one from memory, so a row added here
// is checked both ways. The offsets depend on the exact bytes of the fixtures: adding or removing
// bytes before a defect can change the message expected for it.
const Caso kCasos[] = {
    {"clasico.pdf", "valid"},
    {"incremental.pdf", "valid"},
    {"libres.pdf", "valid"},
    {"longitud_referencia.pdf", "valid"},
    {"comentarios.pdf", "valid"},
    {"fraccion_negativa.pdf", "valid"},
    {"acroform_directo.pdf", "valid"},
    {"formulario.pdf", "valid"},
    {"numeracion.pdf", "valid"},
    // Mended: a Size the file cannot hold and a Prev chain that loops.
    {"size_enorme.pdf", "valid"},
    {"prev_circular.pdf", "valid"},
    // What the outside check refuses is no concern of the library.
    {"javascript.pdf", "valid"},
    {"reales/pdfbox_xifrat.pdf", "valid"},
    {"reales/pdfbox_xifrat_propietari.pdf", "valid"},
    // Header and final offset.
    {"sin_version.pdf", "Error en desplazamiento: 9. No se encuentra la version del PDF."},
    {"digitos_finales.pdf", "Error en desplazamiento: 13. Caracter no válido."},
    // Cross-reference sections and trailers.
    {"xref_stream.pdf", "Error en desplazamiento: 194. Se esperaba un \"xref\"."},
    {"sin_trailer.pdf", "Error en desplazamiento: 288. Se esperaba un \"trailer\"."},
    {"trailer_stream.pdf", "Error en desplazamiento: 322. El trailer debe tener un diccionario"},
    {"sin_startxref.pdf", "Error en desplazamiento: 336. Se esperaba un \"startxref\"."},
    {"sin_size.pdf", "No hay en el diccionario un numero con el nombre: Size"},
    {"prev_no_numero.pdf", "No hay en el diccionario un numero con el nombre: Prev"},
    {"truncado.pdf", "Fin de fichero alcanzado."},
    // Indirect objects and the object grammar.
    {"numero_no_corresponde.pdf", "Error en desplazamiento: 129. El numero de objeto indirecto "
                                  "no se corresponde con su referencia."},
    {"generacion_no_corresponde.pdf",
     "Error en desplazamiento: 129. El numero de generacion de objeto indirecto no se "
     "corresponde con su referencia."},
    {"tabla_desplazada.pdf",
     "Error en desplazamiento: 23. Se esperaba un numero de objeto indirecto."},
    {"sin_endobj.pdf", "Error en desplazamiento: 123. Se esperaba un \"endobj\"."},
    {"llave.pdf", "Error en desplazamiento: 159. Caracter no válido."},
    {"numero_punto.pdf", "Error en desplazamiento: 174. Caracter no válido."},
    {"palabra.pdf", "Error en desplazamiento: 167. Palabra no reconocida: bar"},
    {"fin_diccionario.pdf", "Error en desplazamiento: 160. Fin de diccionario erróneo."},
    {"objeto_no_valido.pdf", "Error en desplazamiento: 162. Objeto no válido."},
    {"clave_no_nombre.pdf", "Error en desplazamiento: 164. Objeto no válido."},
    {"cadena_sin_fin.pdf", "Fin de fichero alcanzado leyendo cadena PDF."},
    {"comienzo_stream.pdf", "Error en desplazamiento: 223. Error en comienzo de stream."},
    {"longitud_corta.pdf", "Error en desplazamiento: 242. Se esperaba un \"endstream\"."},
    {"longitud_excesiva.pdf", "Error en desplazamiento: 411. Stream read error"},
    {"longitud_invalida.pdf", "Error en desplazamiento: 219. Se esperaba un número o "
                              "referencia para la longitud del stream."},
    {"longitud_no_numero.pdf", "Error obteniendo objeto de longitud de stream: Error en "
                               "desplazamiento: 270. La longitud del stream no es un numero."},
    // Analysis.
    {"root_ausente.pdf", "El objeto \"Root\" no es un diccionario."},
    {"root_directo.pdf", "No se encuentra el objeto \"Root\"."},
    {"pages_directo.pdf", "Error: No hay paginas en el documento."},
    {"campo_sin_t.pdf", "El campo no tiene nombre \"T\""},
    {"campo_sin_ft.pdf", "El campo no tiene tipo \"FT\""},
    {"campo_no_referencia.pdf", "El campo no es una referencia."},
    // After renumbering the field's object is the fifth entry.
    {"campo_no_diccionario.pdf",
     "Error en referencia: 5 0No es una referencia a diccionario de campo."},
    {"hijo_no_referencia.pdf", "El hijo del campo no es una referencia."},
    {"hijo_no_diccionario.pdf", "El hijo del campo no es una referencia a diccionario."},
    {"campo_escape_malo.pdf",
     "Error decodificando cadena PDF. Codigo de cadena PDF no reconocido: (Nom\\q)"},
    {"firmas_repetidas.pdf", "El nombre de firma ya existe."},
    {"firma_sin_nombre.pdf", "Error en nombre de la firma. El nombre es vacio."},
    {"firma_nombre_no_cadena.pdf", "Error en nombre de firma."},
    // Hostile files end in a message, not in a crash or a runaway.
    {"anidado.pdf", "Error en desplazamiento: 457. Anidamiento de objetos demasiado profundo."},
    {"solapados.pdf", "Error en desplazamiento: 5241. El fichero contiene objetos solapados."},
    // Files from common tools.
    {"reales/pdfbox_texto.pdf", "valid"},
    {"reales/pdfbox_imagen.pdf", "valid"},
    {"reales/cairo.pdf", "valid"},
    {"reales/unidos.pdf", "valid"},
    {"reales/itext_formulario.pdf", "valid"},
    {"reales/itext_comprimit.pdf", "Error en desplazamiento: 2304. Se esperaba un \"xref\"."},
};

TEST(CargadorPDF, CadaFicheroDaSuVeredicto) {
    // A failed EXPECT lets the loop go on, so one run reports the verdict of the remaining files
    // too; the file name in the message tells the rows apart.
    for (const auto& c : kCasos)
        EXPECT_EQ(Verificar(Fixture(c.fichero)), c.resultado) << c.fichero;
}

TEST(CargadorPDF, DesdeMemoriaIgualQueDesdeFichero) {
    for (const auto& c : kCasos) {
        // The verdict and the offsets must not depend on where the bytes come from, hence the same
        // expected text as for the file on disk.
        const std::string bytes = test::LeerTodo(Fixture(c.fichero));
        std::string r = "valid";
        try {
            TLibPDF pdf(TLibPDF::Memoria{bytes});
        } catch (const ErrorVintara& e) {
            r = e.what();
        }
        EXPECT_EQ(r, c.resultado) << c.fichero;
    }
}

TEST(CargadorPDF, ModoYFicheroNoValidos) {
    // The file is one that loads with a valid mode, so the message can come only from the mode;
    // the values tried lie on both sides of the accepted ones.
    EXPECT_EQ(Verificar(Fixture("clasico.pdf"), 2), "Modo de obtencion de PDF no valido.");
    EXPECT_EQ(Verificar(Fixture("clasico.pdf"), -1), "Modo de obtencion de PDF no valido.");
    EXPECT_EQ(Verificar(Fixture("no_existe.pdf")),
              "No se puede abrir el fichero: " + Fixture("no_existe.pdf").string());
    // An empty name leaves the path of the folder itself. On Linux opening a folder for reading
    // may succeed and fail only at the first read, so this is a different case from a missing
    // file, yet it must give the same message.
    EXPECT_EQ(Verificar(Fixture("")), "No se puede abrir el fichero: " + Fixture("").string());
}

// The counterpart of Verificar for PDFs short enough to be written inside a test.
std::string Cargar(const std::string& texto) {
    try {
        TLibPDF pdf(TLibPDF::Memoria{texto});
        return "valid";
    } catch (const ErrorVintara& e) {
        return e.what();
    }
}

TEST(CargadorPDF, DesplazamientoFinal) {
    EXPECT_EQ(Cargar(""), "Fin de fichero alcanzado.");
    // There is no digit anywhere in this text, so no number can be taken as the final offset.
    EXPECT_EQ(Cargar("%PDF-x\n%%EOF\n"),
              "Error en desplazamiento: 1. Deberia estar el desplazamiento a la tabla de "
              "referencia final.");
    // The last digits are the offset, wherever they are.
    EXPECT_EQ(Cargar("%PDF-1.4\n%%EOF\n"), "Error en desplazamiento: 15. Se esperaba un \"xref\".");
    // Offsets outside the file read as the end.
    EXPECT_EQ(Cargar("%PDF-1.4\nstartxref\n999999999999999999999999\n"),
              "Fin de fichero alcanzado.");
}

// The offset of every "n 0 obj" in a text, to write the cross-reference table of a test PDF.
std::string ConTabla(std::string cuerpo, int objetos, const std::string& trailer) {
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list and the format gives it generation 65535. Entries take exactly 20 bytes, which is why a
    // space stands before the line end.
    std::string xref = "xref\n0 " + std::to_string(objetos + 1) + "\n0000000000 65535 f \n";
    for (int n = 1; n <= objetos; ++n) {
        // The newline in the search keeps object 1 from matching inside "11 0 obj", and the + 1
        // steps over it to the first digit. With "%PDF-1.4", two newlines and "1 0 obj", the match
        // is at 9 and the entry says 0000000010. Objects in the body must therefore begin a line;
        // one that is not found gives npos + 1, which is offset 0.
        const auto pos = cuerpo.find("\n" + std::to_string(n) + " 0 obj") + 1;
        char linea[32];
        std::snprintf(linea, sizeof linea, "%010zu 00000 n \n", pos);
        xref += linea;
    }
    // The table is appended straight after the body, so the body's size is the offset startxref
    // needs. The body has to end in a newline for "xref" to begin a line.
    const auto inicio = cuerpo.size();
    return cuerpo + xref + "trailer\n" + trailer + "\nstartxref\n" + std::to_string(inicio) +
           "\n%%EOF\n";
}

TEST(CargadorPDF, RefAUnObjetoAusenteEnlazaConLaEntradaCero) {
    const std::string pdf = ConTabla("%PDF-1.4\n"
                                     "\n1 0 obj << /Type /Catalog /Pages 2 0 R /X 7 0 R >> endobj"
                                     "\n2 0 obj << /Type /Pages /Count 0 >> endobj\n",
                                     2, "<< /Size 3 /Root 1 0 R >>");
    TLibPDF lib(TLibPDF::Memoria{pdf});
    const auto* x = dynamic_cast<TRef*>(lib.PDF().Catalogo()->Obtener("X"));
    ASSERT_NE(x, nullptr);
    // A reference to object 7, which the table does not have, still loads and points to entry 0
    // instead of having no entry. What tells a missing object is the null Objeto(), not Entrada().
    EXPECT_EQ(x->Entrada(), &lib.PDF().Tabla().Entrada(0));
    EXPECT_EQ(x->Objeto(), nullptr);
}

TEST(CargadorPDF, UnFlujoSinLengthUsaLaUltimaLongitud) {
    // Object 4 has no Length, so its stream is read with the 3 left by object 3. That fits "xyz"
    // exactly and "endstream" is found where it should be. The result depends on object 3 being
    // read before object 4: changing the reading order, or the length of either text, breaks this
    // case.
    const std::string pdf = ConTabla("%PDF-1.4\n"
                                     "\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj"
                                     "\n2 0 obj << /Type /Pages /Count 0 >> endobj"
                                     "\n3 0 obj << /Length 3 >> stream\nabc\nendstream endobj"
                                     "\n4 0 obj << >> stream\nxyz\nendstream endobj\n",
                                     4, "<< /Size 5 /Root 1 0 R >>");
    TLibPDF lib(TLibPDF::Memoria{pdf}, TLibPDF::kMantenerNumeros);
    const auto* f = dynamic_cast<TFlujo*>(lib.PDF().Tabla().Entrada(4).objeto.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Bytes(), "xyz");
}

TEST(CargadorPDF, ActualizacionIncremental) {
    TLibPDF lib(Fixture("incremental.pdf"), TLibPDF::kMantenerNumeros);
    auto& tabla = lib.PDF().Tabla();
    // Newest section first (3, 4; 5 is free there), then what only the older one has.
    ASSERT_EQ(tabla.Cantidad(), 6u);
    const std::int64_t orden[] = {0, 3, 4, 1, 2, 5};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(tabla.Entrada(i).numero, orden[i]) << i;
    // The page is the rewritten one.
    auto* pagina = dynamic_cast<TDiccionario*>(tabla.Buscar(3, 0)->objeto.get());
    ASSERT_NE(pagina, nullptr);
    auto* caja = dynamic_cast<TVector*>(pagina->Obtener("MediaBox"));
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(dynamic_cast<TNumero*>(caja->Elemento(3))->Valor(), 200);
    // Freed in the newer section under generation 1: the older "n" entry (generation 0)
    // has another key and still enters the table.
    auto* viejo = dynamic_cast<TCadena*>(tabla.Buscar(5, 0)->objeto.get());
    ASSERT_NE(viejo, nullptr);
    // Texto() gives the string as it stands in the file, parentheses included, unlike the names
    // and contents of signatures, which come out decoded.
    EXPECT_EQ(viejo->Texto(), "(viejo)");
}

TEST(CargadorPDF, EntradasLibresNoEntranEnLaTabla) {
    TLibPDF lib(Fixture("libres.pdf"), TLibPDF::kMantenerNumeros);
    // The count includes entry 0, so 4 means three objects in use.
    EXPECT_EQ(lib.PDF().Tabla().Cantidad(), 4u);
    // Looking up a free entry gives entry 0.
    EXPECT_EQ(lib.PDF().Tabla().Buscar(4, 0), &lib.PDF().Tabla().Entrada(0));
}

TEST(CargadorPDF, LongitudPorReferenciaSeLeeUnaVez) {
    TLibPDF lib(Fixture("longitud_referencia.pdf"), TLibPDF::kMantenerNumeros);
    auto& tabla = lib.PDF().Tabla();
    const auto* flujo = dynamic_cast<TFlujo*>(tabla.Buscar(4, 0)->objeto.get());
    ASSERT_NE(flujo, nullptr);
    // The text is 25 bytes long, the same number the referenced length object holds at the end of
    // this test.
    EXPECT_EQ(flujo->Bytes(), "BT /F1 12 Tf (Hola) Tj ET");
    // Loading resolves the length to read the stream but leaves the reference in the dictionary,
    // so whoever needs the number later must go through the reference to its object.
    const auto* longitud = dynamic_cast<TRef*>(flujo->Diccionario().Obtener("Length"));
    ASSERT_NE(longitud, nullptr);
    EXPECT_EQ(dynamic_cast<TNumero*>(longitud->Objeto())->Valor(), 25);
}

// The same file is loaded in both modes. Renumbering makes an entry's number equal to its index
// and its generation 0; keeping the numbers leaves the two unrelated, so code that works in both
// modes must not take an index for an object number.
TEST(CargadorPDF, RenumerarOMantenerNumeros) {
    {
        TLibPDF lib(Fixture("numeracion.pdf"));
        auto& t = lib.PDF().Tabla();
        ASSERT_EQ(t.Cantidad(), 4u);
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_EQ(t.Entrada(i).numero, static_cast<std::int64_t>(i));
            EXPECT_EQ(t.Entrada(i).generacion, 0);
            // The lookup has to know the new numbers too: after renumbering, the key (i, 0) leads
            // to the very entry at index i.
            EXPECT_EQ(t.Buscar(static_cast<std::int64_t>(i), 0), &t.Entrada(i));
        }
        // Entry 0 left the map: a lookup of anything missing finds nothing now.
        EXPECT_EQ(t.Buscar(0, 65535), nullptr);
        // References follow their entries.
        std::string texto;
        lib.PDF().Catalogo()->Escribir(texto);
        EXPECT_EQ(texto, "<<\n/Type /Catalog\n/Pages 2 0 R\n>>");
        // A top-level trailer reference to a missing object links to entry 0.
        auto* info = dynamic_cast<TRef*>(lib.PDF().Trailer().Diccionario().Obtener("Info"));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Entrada(), &t.Entrada(0));
    }
    {
        TLibPDF lib(Fixture("numeracion.pdf"), TLibPDF::kMantenerNumeros);
        auto& t = lib.PDF().Tabla();
        // Index 3 holds object 30 of generation 2 here, while in the block above the same position
        // became object 3 of generation 0.
        EXPECT_EQ(t.Entrada(3).numero, 30);
        EXPECT_EQ(t.Entrada(3).generacion, 2);
        EXPECT_EQ(t.Buscar(30, 2), &t.Entrada(3));
        std::string texto;
        t.Entrada(2).objeto->Escribir(texto);
        // A reference is written with the number its entry has at that moment, so the kept numbers
        // appear as 30 2 R.
        EXPECT_EQ(texto, "<<\n/Type /Pages\n/Kids [30 2 R]\n/Count 1\n>>");
    }
}

TEST(CargadorPDF, CamposFirmasEImagenes) {
    TLibPDF lib(Fixture("formulario.pdf"), TLibPDF::kMantenerNumeros);
    auto& pdf = lib.PDF();
    ASSERT_NE(pdf.Formulario(), nullptr);
    const auto* na = dynamic_cast<TBooleano*>(pdf.Formulario()->Obtener("NeedAppearances"));
    ASSERT_NE(na, nullptr);
    EXPECT_TRUE(na->Valor());

    // The rows follow the order in which the loader lists the fields, since the loop compares them
    // by index. The class says more than the type: Btn alone covers Check, Radio, Boton and
    // BotonSoloIcono. A type the loader does not know gives an empty class and no error, and a
    // name written in hexadecimal keeps its angle brackets.
    struct Esperado {
        const char* nombre;
        const char* tipo;
        const char* clase;
        double x0;
        std::size_t hijos;
    } esperados[] = {
        {"Texto", "Tx", "Texto", 10, 0},        {"Memo", "Tx", "Memo", -1, 0},
        {"Check", "Btn", "Check", -1, 0},       {"Radio", "Btn", "Radio", -1, 2},
        {"Boton", "Btn", "Boton", -1, 0},       {"Icono", "Btn", "BotonSoloIcono", -1, 0},
        {"Combo", "Ch", "Combo", -1, 0},        {"Lista", "Ch", "Lista", -1, 0},
        {"Firma(1) AB", "Sig", "Firma", -1, 0}, {"<FEFF0041>", "Otro", "", -1, 0},
    };
    const auto& campos = pdf.Campos();
    // Radio counts as one field although it has two children; these are reached through Hijos()
    // and not listed on their own.
    ASSERT_EQ(campos.Cantidad(), std::size(esperados));
    for (std::size_t i = 0; i < campos.Cantidad(); ++i) {
        const auto& c = campos.Campo(i);
        const auto& e = esperados[i];
        EXPECT_EQ(c.Nombre(), e.nombre);
        EXPECT_EQ(c.Tipo(), e.tipo) << e.nombre;
        EXPECT_EQ(c.Clase(), e.clase) << e.nombre;
        EXPECT_EQ(c.Rectangulo()[0], e.x0) << e.nombre;
        EXPECT_EQ(c.Hijos().size(), e.hijos) << e.nombre;
        // Comparing addresses shows that the search by name returns the listed field itself and
        // not a copy.
        EXPECT_EQ(campos.Buscar(e.nombre), &c);
    }
    // The numbers are two opposite corners, as PDF writes a rectangle, and not a corner and a
    // size: this field is 100 wide and 20 high.
    EXPECT_EQ(campos.Campo(0).Rectangulo(), (std::array<double, 4>{10, 20, 110, 40}));

    // Signatures are a list apart from the fields: there are two here, while the table above has a
    // single field of type Sig and its name is neither of theirs.
    ASSERT_EQ(pdf.Firmas().Cantidad(), 2u);
    EXPECT_EQ(pdf.Firmas().Firma(0).Nombre(), "Director");
    EXPECT_EQ(pdf.Firmas().Firma(0).Contenido(), "Firma del director");
    EXPECT_EQ(pdf.Firmas().Firma(1).Nombre(), "Secretarià");
    // A signature may lack content and then gives an empty text; a missing name, in contrast,
    // makes the load fail, as firma_sin_nombre.pdf shows.
    EXPECT_EQ(pdf.Firmas().Firma(1).Contenido(), "");
    EXPECT_NE(pdf.Firmas().Buscar("Director"), nullptr);

    ASSERT_EQ(pdf.Imagenes().Cantidad(), 1u);
    // The number 22 is the one in the file and holds because this test keeps the numbers;
    // renumbering would put the entry's index here.
    EXPECT_EQ(pdf.Imagenes().Imagen(0).Entrada().numero, 22);
    EXPECT_EQ(pdf.Imagenes().Imagen(0).Ancho(), 1);
    EXPECT_EQ(pdf.Imagenes().Imagen(0).Alto(), 2);
}

TEST(CargadorPDF, AcroFormDirectoNoSeUsa) {
    TLibPDF lib(Fixture("acroform_directo.pdf"));
    // The file loads without error but its form is ignored, so code using Formulario() has to be
    // ready for a null pointer, and the list of fields is empty.
    EXPECT_EQ(lib.PDF().Formulario(), nullptr);
    EXPECT_EQ(lib.PDF().Campos().Cantidad(), 0u);
}

TEST(CargadorPDF, FormularioDeUnaBibliotecaComun) {
    TLibPDF lib(Fixture("reales/itext_formulario.pdf"));
    const auto& campos = lib.PDF().Campos();
    ASSERT_EQ(campos.Cantidad(), 5u);
    const char* clases[][2] = {{"nom", "Texto"},
                               {"observacions", "Memo"},
                               {"accepta", "Check"},
                               {"provincia", "Combo"},
                               {"signatura", "Firma"}};
    for (const auto& c : clases) {
        // Fields are looked up by name, so their order in this file does not matter. The assertion
        // comes first because the next line uses the pointer.
        ASSERT_NE(campos.Buscar(c[0]), nullptr) << c[0];
        EXPECT_EQ(campos.Buscar(c[0])->Clase(), c[1]) << c[0];
    }
    EXPECT_EQ(campos.Buscar("nom")->Rectangulo(), (std::array<double, 4>{50, 700, 250, 720}));
}

TEST(CargadorPDF, ImagenDeUnaBibliotecaComun) {
    TLibPDF lib(Fixture("reales/pdfbox_imagen.pdf"));
    ASSERT_EQ(lib.PDF().Imagenes().Cantidad(), 1u);
    EXPECT_GT(lib.PDF().Imagenes().Imagen(0).Ancho(), 0);
}

TEST(CargadorPDF, EscribirYVolverACargar) {
    for (const char* f : {"formulario.pdf", "incremental.pdf", "longitud_referencia.pdf",
                          "reales/cairo.pdf", "reales/itext_formulario.pdf"}) {
        TLibPDF lib(Fixture(f));
        std::string escrito;
        lib.PDF().Escribir(escrito);
        // What was written has to pass the loader's own checks again, offsets and stream lengths
        // included; a mistake in either would end the test with the loader's message.
        TLibPDF otra(TLibPDF::Memoria{escrito});
        EXPECT_EQ(otra.PDF().Tabla().Cantidad(), lib.PDF().Tabla().Cantidad()) << f;
        EXPECT_EQ(otra.PDF().Campos().Cantidad(), lib.PDF().Campos().Cantidad()) << f;
        EXPECT_EQ(otra.PDF().Imagenes().Cantidad(), lib.PDF().Imagenes().Cantidad()) << f;
        std::string otraVez;
        otra.PDF().Escribir(otraVez);
        // The comparison is between the first and the second writing, not with the fixture, whose
        // layout and numbers the library may change. Once a file has been through the library,
        // loading and writing it again must not alter a byte.
        EXPECT_EQ(otraVez, escrito) << f;
    }
}

} // namespace
} // namespace vintara
