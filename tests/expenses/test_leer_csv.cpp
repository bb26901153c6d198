// CSV dialects: delimiters, quotes, encodings, line ends, blank lines and BOMs, detected
// and forced; and the files a CSV import must refuse.
#include <gtest/gtest.h>

#include "expenses/LeerCsv.h"

using namespace vintara;

namespace {

// Flattens a table into one string so that a single comparison covers cells, row breaks and source
// line numbers: rows {a, b} and {1, 2} numbered 1 and 4 give "1:a|b\n4:1|2\n". Nothing is escaped,
// so a line break inside a cell appears raw in the expected text.
std::string Unir(const TTablaImportada& t) {
    std::string s;
    for (std::size_t f = 0; f < t.filas.size(); ++f) {
        // at() throws if numeroFila is shorter than filas, so a row without its number fails the
        // test instead of reading out of bounds.
        s += std::to_string(t.numeroFila.at(f)) + ":";
        // Empty cells still leave their separators: {"", "2", ""} becomes "|2|".
        for (std::size_t c = 0; c < t.filas[f].size(); ++c)
            s += (c ? "|" : "") + t.filas[f][c];
        s += "\n";
    }
    return s;
}

// opciones is what the caller forces; delimitador and codificacion are what the result must
// report. A delimiter of 0 leaves it to detection, as in {W, 0}, which still expects ';'.
struct Dialecto {
    const char* nombre;
    std::string bytes;
    TOpcionesCsv opciones;
    std::string esperado;
    char delimitador;
    CodificacionCsv codificacion;
};

} // namespace

TEST(LeerCsv, Dialectos) {
    const auto U = CodificacionCsv::Utf8, W = CodificacionCsv::Windows1252;
    const Dialecto casos[] = {
        {"semicolon, decimal comma",
         "Num;Import\nF1;1.234,56\n",
         {},
         "1:Num|Import\n2:F1|1.234,56\n",
         ';',
         U},
        {"comma with quoted commas",
         "Num,Import\r\nF1,\"1,234.56\"\r\n",
         {},
         "1:Num|Import\n2:F1|1,234.56\n",
         ',',
         U},
        {"tab", "Num\tProv\nF1\tJoan\n", {}, "1:Num|Prov\n2:F1|Joan\n", '\t', U},
        {"pipe", "a|b|c\n1|2|3\n", {}, "1:a|b|c\n2:1|2|3\n", '|', U},
        {"doubled quotes and a line break inside a field",
         "a;b\n\"Diu \"\"hola\"\"\";\"dues\nlínies\"\nx;y\n",
         {},
         "1:a|b\n2:Diu \"hola\"|dues\nlínies\n4:x|y\n",
         ';',
         U},
        {"UTF-8 BOM",
         "\xEF\xBB\xBFProveïdor;Import\nMaçó;1\n",
         {},
         "1:Proveïdor|Import\n2:Maçó|1\n",
         ';',
         U},
        {"Windows-1252 detected",
         "Prove\xEF"
         "dor;Pa\xEDs\nMa\xE7\xF3;\x80\n",
         {},
         "1:Proveïdor|País\n2:Maçó|€\n",
         ';',
         W},
        {"Windows-1252 forced on valid UTF-8", "Ma\xC3\xA7;1\n", {W, 0}, "1:MaÃ§|1\n", ';', W},
        {"delimiter forced",
         "a;b,c\n1;2,3\n",
         {CodificacionCsv::Detectar, ','},
         "1:a;b|c\n2:1;2|3\n",
         ',',
         U},
        {"blank lines and CR line ends kept out, numbers kept",
         "a;b\r\r\n;\r1;2\r\n\r\n",
         {},
         "1:a|b\n4:1|2\n",
         ';',
         U},
        {"no final line end, empty fields", "a;;c\n;2;", {}, "1:a||c\n2:|2|\n", ';', U},
        {"single column", "Num\nF1\nF2\n", {}, "1:Num\n2:F1\n3:F2\n", ';', U},
    };
    for (const Dialecto& d : casos) {
        const auto r = LeerCsv(d.bytes, d.opciones);
        // Stops at the first dialect that fails, since valor() below needs a successful result.
        ASSERT_TRUE(r) << d.nombre << ": " << r.error();
        EXPECT_EQ(Unir(r.valor().tabla), d.esperado) << d.nombre;
        EXPECT_EQ(r.valor().delimitador, d.delimitador) << d.nombre;
        EXPECT_EQ(r.valor().codificacion, d.codificacion) << d.nombre;
        // CSV tables leave this flag false; the workbook test expects it true.
        EXPECT_FALSE(r.valor().tabla.valoresPropios);
    }
}

TEST(LeerCsv, FicherosRechazados) {
    struct Caso {
        const char* nombre;
        std::string bytes;
        TOpcionesCsv opciones;
        std::string mensaje;
    };
    // The explicit lengths keep the embedded NULs, which would otherwise end the literal. The
    // unclosed quote is reported at row 2, where it opens, not where the input runs out. 300
    // semicolons make 301 fields, over the limit of 256 although all are empty.
    const Caso casos[] = {
        {"UTF-16",
         std::string("\xFF\xFEN\0u\0m\0", 8),
         {},
         "El fitxer està desat en UTF-16; deseu-lo en UTF-8 o Windows-1252."},
        {"binary",
         std::string("PK\x03\x04\0\0garbage", 14),
         {},
         "El fitxer no és un fitxer de text CSV (conté caràcters binaris)."},
        {"UTF-8 forced on Windows-1252",
         "Ma\xE7;1\n",
         {CodificacionCsv::Utf8, 0},
         "El fitxer no és UTF-8 vàlid; trieu la codificació Windows-1252."},
        {"unclosed quote",
         "a;b\n1;\"obert\n2;3\n",
         {},
         "Hi ha unes cometes sense tancar a partir de la fila 2."},
        {"only blanks", " ; \n\n", {}, "El fitxer no conté cap fila."},
        {"too many columns", std::string(300, ';') + "\n", {}, "El fitxer té més de 256 columnes."},
        {"huge cell",
         "a;\"" + std::string(40000, 'x') + "\"\n",
         {},
         "Una cel·la del fitxer supera els 32 KB."},
    };
    for (const Caso& c : casos) {
        const auto r = LeerCsv(c.bytes, c.opciones);
        ASSERT_FALSE(r) << c.nombre;
        // Messages are compared whole, so any rewording in the reader must be repeated here.
        EXPECT_EQ(r.error(), c.mensaje) << c.nombre;
    }
}

TEST(LeerCsv, LimiteDeFilas) {
    std::string muchas;
    for (int i = 0; i < 200001; ++i)
        muchas += "x\n";
    const auto r = LeerCsv(muchas);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "El fitxer té més de 200.000 files.");
    // Each row is two bytes, so this removes exactly one and leaves 200,000: the limit itself is
    // accepted and one more is refused.
    muchas.resize(muchas.size() - 2);
    EXPECT_TRUE(LeerCsv(muchas));
}
