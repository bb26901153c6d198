// The PDF object model: dictionary and table rules, copies re-linked into another table,
// and the operations the analysis records refuse.
#include <gtest/gtest.h>

#include "printing/pdf/TFlujo.h"
#include "printing/pdf/TInfoCampoPDF.h"
#include "printing/pdf/TInfoFirma.h"
#include "printing/pdf/TInfoImagenPDF.h"
#include "printing/pdf/TRef.h"
#include "printing/pdf/TTablaRefCru.h"
#include "printing/pdf/TVector.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

// Escribir appends to the string it is given, so each call starts from an empty one.
std::string Texto(const TObjetoPDF& o) {
    std::string s;
    o.Escribir(s);
    return s;
}

TEST(ModeloPDF, ReglasDelDiccionario) {
    TDiccionario d;
    d.Poner("A", std::make_unique<TNumero>(1));
    d.Poner("B", std::make_unique<TNombre>("X"));
    d.Poner("A", std::make_unique<TNumero>(2)); // replaces in place
    // Entries are written in the order they were first added; replacing A keeps it ahead of B.
    EXPECT_EQ(Texto(d), "<<\n/A 2\n/B /X\n>>");
    EXPECT_EQ(d.Obtener("a"), nullptr); // case-sensitive
    EXPECT_EQ(d.ObtenerNumero("A"), 2);
    try {
        // B exists but holds a name, and a value of the wrong type is an error that names the key,
        // not a zero.
        d.ObtenerNumero("B");
        FAIL();
    } catch (const ErrorVintara& e) {
        EXPECT_STREQ(e.what(), "No hay en el diccionario un numero con el nombre: B");
    }
    d.Quitar("A");
    // Removing a key that is not there does nothing.
    d.Quitar("Z");
    EXPECT_EQ(Texto(d), "<<\n/B /X\n>>");
}

TEST(ModeloPDF, ReglasDeLaTabla) {
    TTablaRefCru t;
    // A new table already holds entry 0, the free one. Lookups that find nothing return it, so it
    // has to exist from the start.
    ASSERT_EQ(t.Cantidad(), 1u);
    EXPECT_EQ(t.Entrada(0).generacion, 65535);
    EXPECT_EQ(t.Entrada(0).tipo, "f");
    EXPECT_TRUE(t.Agregar(100, 7, 0, "n"));
    EXPECT_FALSE(t.Agregar(200, 7, 0, "n")); // the first one read wins
    EXPECT_FALSE(t.Agregar(300, 8, 0, "f")); // free entries never enter
    EXPECT_TRUE(t.Agregar(400, 7, 1, "n"));
    EXPECT_EQ(t.Buscar(7, 0)->desplazamiento, 100);
    EXPECT_EQ(t.Buscar(7, 1)->desplazamiento, 400);
    // Object 8 was refused above because it was free, so the search falls back to entry 0 and not
    // to a null pointer.
    EXPECT_EQ(t.Buscar(8, 0), &t.Entrada(0));
    // Key = number x 100000 + generation: (0, 700000) shares the key of (7, 0).
    EXPECT_EQ(t.Buscar(0, 700000), t.Buscar(7, 0));
    // Huge numbers clamp instead of overflowing.
    EXPECT_EQ(t.Buscar(INT64_MAX, INT64_MAX), &t.Entrada(0));
}

TEST(ModeloPDF, CopiarEnlazaConOtraTabla) {
    // Both tables know object 5 0 but as separate entries, so comparing pointers shows which table
    // a reference belongs to.
    TTablaRefCru origen, destino;
    origen.Agregar(10, 5, 0, "n");
    destino.Agregar(20, 5, 0, "n");
    auto v = std::make_unique<TVector>();
    v->Agregar(std::make_unique<TRef>(origen.Buscar(5, 0)));
    v->Agregar(std::make_unique<TRef>(origen.Buscar(6, 0))); // entry 0
    auto dic = std::make_unique<TDiccionario>();
    dic->Poner("K", std::move(v));
    // The explicit length keeps the NUL and what follows it; a plain literal would stop at "ab".
    TFlujo flujo(std::move(dic), std::string("ab\0c", 4));
    auto copia = flujo.Copiar(destino);
    const auto& f = dynamic_cast<const TFlujo&>(*copia);
    EXPECT_EQ(f.Bytes(), std::string("ab\0c", 4));
    const auto& vc = dynamic_cast<const TVector&>(*f.Diccionario().Obtener("K"));
    // The copy looks the object up again in the new table, even for references nested in a vector
    // inside the dictionary.
    EXPECT_EQ(dynamic_cast<const TRef&>(*vc.Elemento(0)).Entrada(), destino.Buscar(5, 0));
    // A reference to entry 0 of one table becomes entry 0 of the other, never a pointer back into
    // the source.
    EXPECT_EQ(dynamic_cast<const TRef&>(*vc.Elemento(1)).Entrada(), &destino.Entrada(0));
    // The length 48 is needed for the NUL: 27 bytes of dictionary with its line end, 7 for
    // "stream" and LF, 4 of data and 10 for LF and "endstream". The dictionary is written as it
    // stands, with no length entry added.
    EXPECT_EQ(Texto(f), std::string("<<\n/K [5 0 R 0 65535 R]\n>>\nstream\nab\0c\nendstream", 48));
}

TEST(ModeloPDF, TextoDeLosValores) {
    EXPECT_EQ(Texto(TNumero(3)), "3");
    EXPECT_EQ(Texto(TNumero(-0.25)), "-0.25");
    // The product overflows to infinity, which has no PDF notation and is written as 0.
    EXPECT_EQ(Texto(TNumero(1e300 * 1e300)), "0");
    EXPECT_EQ(Texto(TBooleano(false)), "false");
    EXPECT_EQ(Texto(TNull()), "null");
    EXPECT_EQ(Texto(TCadena("<AB>")), "<AB>");
    std::string volcado;
    TVector v;
    v.Agregar(std::make_unique<TNumero>(1));
    v.Volcar(volcado);
    // Volcar gives a readable listing with CR LF line ends and the element count, unlike the PDF
    // syntax of Escribir.
    EXPECT_EQ(volcado, "Vector (1)\r\nNumero: 1\r\nFin de vector\r\n");
}

TEST(ModeloPDF, OperacionesRechazadas) {
    TTablaRefCru t;
    TDiccionario d;
    // The records below receive raw pointers to d, flujo and the table, so these are declared
    // first and outlive them.
    auto flujo = std::make_unique<TFlujo>(std::make_unique<TDiccionario>(), "");
    TInfoCampoPDF campo("c", "Tx", &d);
    TInfoFirma firma("f", &d, &t.Entrada(0));
    TInfoImagenPDF imagen(flujo.get(), &t.Entrada(0));
    TRefNoEn ref(1, 0);
    struct Caso {
        // Calls go through the base class, as they do when a record is met among ordinary objects.
        const TObjetoPDF* objeto;
        const char* escribir;
        const char* copiar;
    } casos[] = {
        {&campo, "Error: imprimiendo un infoCampoPDF.",
         "Error: copiar de TInfoCampoPDF prohibido."},
        {&firma, "Imprimir de TInfoFirma prohibido.", "Copiar de TInfoFirma prohibido."},
        {&imagen, "Error: imprimiendo un infoImagenPDF.",
         "Error: copiar de TInfoImagenPDF prohibido."},
        {&ref, "Error: imprimiendo una referencia no enlazada.", nullptr},
    };
    for (const auto& c : casos) {
        std::string s;
        try {
            c.objeto->Escribir(s);
            // Reached only if nothing was thrown. ADD_FAILURE does not leave the function, so the
            // remaining cases still run.
            ADD_FAILURE() << c.escribir;
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), c.escribir);
        }
        // A null text marks a type whose copy is not tested here.
        if (c.copiar == nullptr)
            continue;
        try {
            c.objeto->Copiar(t);
            ADD_FAILURE() << c.copiar;
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), c.copiar);
        }
    }
}

TEST(ModeloPDF, ContenidoDeFirmaNoCadena) {
    TTablaRefCru t;
    TDiccionario d;
    d.Poner("Contenido", std::make_unique<TNumero>(1));
    // Construction accepts the wrong type; the error comes only when the content is asked for.
    TInfoFirma firma("f", &d, &t.Entrada(0));
    try {
        (void)firma.Contenido();
        FAIL();
    } catch (const ErrorVintara& e) {
        EXPECT_STREQ(e.what(), "Error en contenido de firma.");
    }
}

} // namespace
} // namespace vintara
