// Workbooks written by real spreadsheet libraries read back as tables, and hostile
// workbooks (zip bombs, lying headers, entity bombs, endless repeats, wrong types) refused
// with a clear text and bounded memory.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "Soporte.h"
#include "expenses/LeerHojaCalculo.h"

using namespace vintara;

namespace {

std::string Fixture(const std::string& nombre) {
    return test::LeerTodo(test::Fixtures() / "importacion" / nombre);
}

// A zip written by minizip, members stored deflated.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& miembros) {
    // minizip writes to a path here, so the archive passes through a temporary folder. Its bytes
    // are read back before dir goes out of scope.
    test::CarpetaTemporal dir;
    const auto ruta = (dir / "z.zip").string();
    zipFile z = zipOpen64(ruta.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [nombre, datos] : miembros) {
        // Level 1 keeps the large members quick to build. The last argument asks for zip64 only
        // when a member is over the 32-bit size limit.
        zipOpenNewFileInZip64(z, nombre.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, 1, datos.size() > 0xffffffffu);
        zipWriteInFileInZip(z, datos.data(), static_cast<unsigned>(datos.size()));
        zipCloseFileInZip(z);
    }
    // Closing writes the central directory, without which the archive cannot be opened, so it must
    // come before the file is read.
    zipClose(z, nullptr);
    return test::LeerTodo(ruta);
}

// The r:id here, the Id in kRels and the member name in Xlsx form one chain: rId1 leads to
// worksheets/sheet1.xml, relative to xl/. Change one and the sheet is no longer found.
const char* kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Full1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* kRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

// A package with just the three parts needed to reach a sheet. It has no styles or shared strings,
// so test sheets must use inline text or plain values.
std::string Xlsx(const std::string& hoja) {
    return Zip({{"xl/workbook.xml", kWorkbook},
                {"xl/_rels/workbook.xml.rels", kRels},
                {"xl/worksheets/sheet1.xml", hoja}});
}

// Takes only the rows of the table. The namespace prefixes are declared here, so fragments can use
// table:, office: and text: directly.
std::string Ods(const std::string& tabla) {
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml",
                 "<office:document-content "
                 "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                 "<office:spreadsheet><table:table table:name=\"F\">" +
                     tabla +
                     "</table:table></office:spreadsheet></office:body>"
                     "</office:document-content>"}});
}

// Sets every declared uncompressed size to a small value, as a hostile archive would.
std::string MentirTamano(std::string z) {
    // Writes the bytes 00 04 00 00 at the given distance from each signature, which is 1024 in
    // little-endian order. The compressed data and its size stay as they were, so only the
    // declared size is false.
    const auto poner = [&](const std::string& firma, std::size_t desp) {
        for (auto p = z.find(firma); p != std::string::npos; p = z.find(firma, p + 4))
            for (int k = 0; k < 4; ++k)
                z[p + desp + k] = k == 1 ? '\x04' : '\0';
    };
    // The uncompressed size is 22 bytes into a local header but 24 into a central directory entry,
    // which has an extra version field. Both are changed so that the two records agree with each
    // other.
    poner(std::string("PK\x03\x04", 4), 22);
    poner(std::string("PK\x01\x02", 4), 24);
    return z;
}

} // namespace

TEST(LeerHojaCalculo, XlsxDeOpenpyxl) {
    const std::string b = Fixture("factures.xlsx");
    // The .csv name is misleading on purpose: the format comes from the content.
    EXPECT_EQ(DetectarFormato(b, "x.csv"), FormatoImportado::Xlsx);
    ASSERT_EQ(HojasLibro(b).valor(), std::vector<std::string>{"Factures"});
    const auto r = LeerHojaLibro(b);
    ASSERT_TRUE(r) << r.error();
    const auto& t = r.valor();
    EXPECT_TRUE(t.valoresPropios);
    ASSERT_EQ(t.filas.size(), 4u);
    EXPECT_EQ(t.filas[0][3], "NIF Proveïdor");
    // Amounts arrive with a decimal comma and no grouping, and dates as day/month/year. The NIF
    // stays in lower case, since tidying it is left to the import check. There are only 13 cells
    // although the next row has a fourteenth: an empty end of a row is not padded.
    const std::vector<std::string> fila2 = {
        "R-1",        "F-001",   "15/03/2012", "b17000001", "Ferros Girona, S.L.",
        "Torn CNC",   "12000,5", "10000",      "2520,11",   "2100",
        "02/04/2012", "SI",      "0"};
    EXPECT_EQ(t.filas[1], fila2);
    EXPECT_EQ(t.filas[2][13], "Fora de termini");
    EXPECT_EQ(t.numeroFila, (std::vector<int>{1, 2, 3, 4}));
}

// The same invoices written by other programs: date cells of type "d" (openpyxl with ISO
// dates) and a date style declared under a built-in format id (Gnumeric) read as dates.
TEST(LeerHojaCalculo, FechasDeOtrosProgramas) {
    const auto referencia = LeerHojaLibro(Fixture("factures.xlsx")).valor().filas;
    for (const char* fichero : {"factures_iso.xlsx", "factures_gnumeric.xlsx"}) {
        const auto r = LeerHojaLibro(Fixture(fichero));
        ASSERT_TRUE(r) << fichero << r.error();
        const auto& filas = r.valor().filas;
        ASSERT_EQ(filas.size(), referencia.size()) << fichero;
        // Starts at 1 to skip the titles. Columns 2 and 10 are the invoice and payment dates.
        for (std::size_t f = 1; f < filas.size(); ++f)
            for (std::size_t c : {2u, 10u})
                EXPECT_EQ(filas[f].at(c), referencia[f].at(c)) << fichero << " " << f;
        // A fixed value as well, because the comparison alone would pass if all the files were
        // misread in the same way.
        EXPECT_EQ(filas[1][2], "15/03/2012") << fichero;
    }
}

// Invoices saved by LibreOffice from one sheet (generar_libreoffice.sh): dates under a code
// with a locale prefix or as date cells, currency cells, a formula's value, a word in bold
// and repeated spaces arrive as the cells show them, the same from XLSX and ODS.
TEST(LeerHojaCalculo, FacturasDeLibreOffice) {
    // One expected table serves both formats. The double space in "Joan Puig  i Fills", the quotes
    // and the semicolon must survive, and 800 gains no decimals.
    const std::vector<std::vector<std::string>> filas = {
        {"Referència interna", "Num. factura", "Data factura", "NIF Proveïdor", "Proveïdor",
         "Detall factura", "Import base", "Import imputat", "Import IVA", "Import imputat IVA",
         "Data pagament", "Pagat", "% altres ajuts", "Observacions"},
        {"R-1", "F-101", "15/03/2012", "b17000001", "Ferros Girona, S.L.", "Torn CNC", "12000,5",
         "10000", "2520,11", "2100", "02/04/2012", "SI", "0"},
        {"R-2", "F-102", "20/12/2011", "00000000T", "Joan Puig  i Fills",
         "Reparació; peces \"Allen\"", "800", "800", "168", "168", "10/01/2012", "no", "12,5",
         "Fora de termini"},
        {"R-3", "F-103", "29/02/2012", "B17000001", "Àrids del Ter, S.A.", "Eines", "1234,56",
         "1234,56", "259,26", "259,26", "01/03/2012", "SI", "0"},
    };
    const std::pair<const char*, FormatoImportado> ficheros[] = {
        {"factures_libreoffice.xlsx", FormatoImportado::Xlsx},
        {"factures_libreoffice.ods", FormatoImportado::Ods}};
    for (const auto& [fichero, formato] : ficheros) {
        const std::string b = Fixture(fichero);
        EXPECT_EQ(DetectarFormato(b, "factures"), formato) << fichero;
        EXPECT_EQ(HojasLibro(b).valor(), std::vector<std::string>{"Factures"}) << fichero;
        const auto r = LeerHojaLibro(b);
        ASSERT_TRUE(r) << fichero << r.error();
        EXPECT_EQ(r.valor().filas, filas) << fichero;
        EXPECT_EQ(r.valor().numeroFila, (std::vector<int>{1, 2, 3, 4})) << fichero;
    }
}

TEST(LeerHojaCalculo, OdsDeOdfpyPorNombreDeHoja) {
    const std::string b = Fixture("nomines.ods");
    EXPECT_EQ(DetectarFormato(b, "x"), FormatoImportado::Ods);
    ASSERT_EQ(HojasLibro(b).valor(), (std::vector<std::string>{"Resum", "Nòmines"}));
    // With no sheet name the first one, "Resum", is read.
    EXPECT_EQ(LeerHojaLibro(b).valor().filas.at(0).at(1), "1234,5");
    const auto r = LeerHojaLibro(b, "Nòmines");
    ASSERT_TRUE(r) << r.error();
    const auto& t = r.valor();
    ASSERT_EQ(t.filas.size(), 3u);
    // Empty rows are left out but the others keep their number in the sheet, so the third row is
    // still reported as row 6.
    EXPECT_EQ(t.numeroFila, (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(t.filas[1][0], "00000000T");
    EXPECT_EQ(t.filas[1][6], "32,5");
    EXPECT_EQ(t.filas[1][9], "01/09/2010");
    EXPECT_EQ(t.filas[2][3], "28000,75");
    EXPECT_EQ(LeerHojaLibro(b, "Altres").error(),
              "El full de càlcul no té cap full anomenat \"Altres\".");
}

TEST(LeerHojaCalculo, CeldasDispersasYRepetidas) {
    // C2 comes before A2, so cells must be placed by reference, with the gap at B2 filled by an
    // empty text. The second row and its cell have no reference: they follow on as row 3, first
    // column. 1.5E-1 must come out as 0,15.
    const auto x = LeerHojaLibro(
        Xlsx("<worksheet><sheetData><row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>a</t></is></c>"
             "<c r=\"A2\"><v>1.5E-1</v></c></row><row><c t=\"b\"><v>1</v></c></row></sheetData>"
             "</worksheet>"));
    ASSERT_TRUE(x) << x.error();
    EXPECT_EQ(x.valor().filas, (std::vector<std::vector<std::string>>{{"0,15", "", "a"}, {"1"}}));
    EXPECT_EQ(x.valor().numeroFila, (std::vector<int>{2, 3}));
    // Trailing repeats as LibreOffice writes them cost nothing; a value repeated across
    // them is laid out.
    const auto o = LeerHojaLibro(
        Ods("<table:table-row><table:table-cell table:number-columns-repeated=\"2\" "
            "office:value-type=\"string\"><text:p>x<text:s text:c=\"2\"/>y</text:p>"
            "</table:table-cell><table:table-cell table:number-columns-repeated=\"16384\"/>"
            "</table:table-row><table:table-row table:number-rows-repeated=\"1048575\">"
            "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"));
    ASSERT_TRUE(o) << o.error();
    // The text:s element stands for two spaces, and the repeated cell becomes two. The 16384 empty
    // columns after it go well past the 256 allowed without an error, because no value follows
    // them.
    EXPECT_EQ(o.valor().filas, (std::vector<std::vector<std::string>>{{"x  y", "x  y"}}));
}

TEST(LeerHojaCalculo, LibrosHostilesRechazados) {
    // 100 MiB of spaces, which deflate to a small fraction of that, so only the size after
    // decompression can give it away.
    const std::string bomba(100u << 20, ' ');
    const std::string hoja = "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>a</t></is>"
                             "</c></row></sheetData></worksheet>";
    // An empty mensaje means that no particular outcome is required, only that the cells stay
    // small.
    struct Caso {
        const char* nombre;
        std::string bytes;
        std::string mensaje;
    };
    const std::string ilegible = "El fitxer no és un full de càlcul XLSX o ODS llegible.";
    const std::string grande = "El full de càlcul ocupa massa un cop descomprimit; no s'importa.";
    const std::string xlsx = Xlsx(hoja);
    // The false sizes declare 1024 bytes for over 1 MiB of data, and the file is refused as
    // unreadable, not as too large. The entities multiply 10 x 8 x 10 x 10 to 8,000 characters,
    // and eleven of them would fill a cell with 88,000. In the column case 300 empty cells count
    // because a value follows them, unlike the trailing ones in the test above. ZZZZ is column
    // 475,254, which must be refused rather than padded up to.
    const Caso casos[] = {
        {"zip bomb", Xlsx("<worksheet>" + bomba + "</worksheet>"), grande},
        {"lying sizes",
         MentirTamano(Xlsx("<worksheet>" + std::string(1 << 20, ' ') + "</worksheet>")), ilegible},
        {"truncated", xlsx.substr(0, xlsx.size() / 2), ilegible},
        {"not a zip", "PK\x03\x04 not really", ilegible},
        {"workbook without sheets",
         Zip({{"xl/workbook.xml", "<workbook/>"}, {"xl/_rels/workbook.xml.rels", kRels}}),
         ilegible},
        {"malformed sheet", Xlsx("<worksheet><sheetData><row>"), ilegible},
        {"entity bomb",
         Xlsx("<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
              "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><worksheet><sheetData><row><c "
              "t=\"inlineStr\"><is><t>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</t></is></c></row>"
              "</sheetData></worksheet>"),
         ""},
        {"repeated rows beyond the bound",
         Ods("<table:table-row table:number-rows-repeated=\"300000\"><table:table-cell "
             "office:value-type=\"float\" office:value=\"1\"/></table:table-row>"),
         "El fitxer té més de 200.000 files."},
        {"repeated columns beyond the bound",
         Ods("<table:table-row><table:table-cell table:number-columns-repeated=\"300\"/>"
             "<table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
             "</table:table-row>"),
         "El fitxer té més de 256 columnes."},
        {"column beyond the bound",
         Xlsx("<worksheet><sheetData><row><c r=\"ZZZZ1\"><v>1</v></c></row></sheetData>"
              "</worksheet>"),
         "El fitxer té més de 256 columnes."},
    };
    for (const Caso& c : casos) {
        const auto r = LeerHojaLibro(c.bytes);
        // Refusing the file and reading it without expanding are both acceptable. The limit of
        // 1000 characters is far below the 88,000 of a full expansion.
        if (c.mensaje.empty()) {
            // Entities are never expanded: the cell is not built from them.
            if (r) {
                for (const auto& f : r.valor().filas)
                    for (const auto& celda : f)
                        EXPECT_LT(celda.size(), 1000u) << c.nombre;
            }
            continue;
        }
        ASSERT_FALSE(r) << c.nombre;
        EXPECT_EQ(r.error(), c.mensaje) << c.nombre;
    }
    // The name does not rescue other content, and being a zip is not enough either: the second
    // archive is well formed but has no workbook inside.
    EXPECT_EQ(DetectarFormato("\x89PNG\r\n", "factures.xlsx"), FormatoImportado::Desconocido);
    EXPECT_EQ(DetectarFormato(Zip({{"a.txt", "x"}}), "f.xlsx"), FormatoImportado::Desconocido);
}

TEST(LeerHojaCalculo, TextoNumero) {
    // Minus zero loses its sign. 0.1 + 0.2 is really 0.30000000000000004 and must read 0,3, while
    // 999999999.99 keeps its eleven digits, so any change to the rounding has to satisfy both.
    const std::pair<double, const char*> casos[] = {
        {3, "3"},         {-0.0, "0"},        {1234.5, "1234,5"},
        {-0.25, "-0,25"}, {0.1 + 0.2, "0,3"}, {999999999.99, "999999999,99"}};
    for (const auto& [v, t] : casos)
        EXPECT_EQ(TextoNumeroHoja(v), t) << v;
}
