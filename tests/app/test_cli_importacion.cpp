// vintara-cli import / export: rows from CSV, XLSX and ODS reach the expense line as if
// typed (totals, participant cost and state), refused rows give exit 3 and leave the
// document as it was, a presented document or a hostile file changes nothing, and what is
// exported imports back to the same rows.
#include <gtest/gtest.h>

#include <filesystem>

#include "Soporte.h"
#include "expenses/ColumnasGasto.h"
#include "expenses/LeerHojaCalculo.h"
#include "expenses/PerfilImportacion.h"
#include "form/Justificacion.h"
#include "form/TablasJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Imports rows into expense lines and exports them again through the command, then reopens the
// document to compare cells, totals and bytes. SetUp builds the document from a project fixture,
// and the names here are the concepts by which both the command and Linea find an expense line.
// Abrir reads the saved file afresh, so a TJustificacion opened before a command does not show its
// result. Exit codes tell the outcomes apart: 0 when the rows went in, 3 when some were refused, 1
// when the request or file was rejected, 2 for a bad option value.
const std::string kMaquinaria = "Compra de maquinària";
const std::string kFormacio = "Formació del personal";
const std::string kPersonal = "Personal tècnic propi";
const std::string kEquips = "Adquisició d'equips informàtics";

class CliImportacion : public ::testing::Test {
protected:
    // Also called by hand from the LibreOffice test to start over in the same folder. That works
    // because create_directories accepts a folder that exists and the document is saved over the
    // old one.
    void SetUp() override {
        fs::create_directories(dir_ / "Sol·licituds");
        const TXml r =
            TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / "IND12-0001.xml"));
        TJustificacion::Nueva("doc", NormalizarProyecto(r), false).GuardarSolicitud(Documento());
    }
    fs::path Documento() const { return dir_ / "Sol·licituds" / "doc.zef"; }
    test::SalidaProceso Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", dir_.ruta().string()});
        return test::Cli(args);
    }
    fs::path Escribir(const std::string& nombre, const std::string& bytes) {
        const fs::path p = dir_ / nombre;
        test::EscribirTodo(p, bytes);
        return p;
    }
    TJustificacion Abrir() { return TJustificacion::Abrir("doc", Documento(), false); }
    // The reference points into j, so the caller must keep j in a named variable while using the
    // line; a temporary from Abrir() would leave it dangling. An unknown concept throws, which
    // fails the test at once instead of returning some other line.
    static const TLineaGasto& Linea(const TJustificacion& j, const std::string& concepte) {
        for (const auto& l : j.Lineas())
            if (l.xmlConcepte == concepte)
                return l;
        throw std::runtime_error("no line " + concepte);
    }
    // Copies the data rows for a whole-table comparison. Row 0 is not data, so the loop starts at
    // 1 and an import of 2 rows gives NumFilas() 3.
    static std::vector<std::vector<std::string>> Filas(const TTabla& t) {
        std::vector<std::vector<std::string>> v;
        for (int f = 1; f < t.NumFilas(); ++f)
            v.push_back(t.Fila(f));
        return v;
    }
    test::CarpetaTemporal dir_;
};

// The two rows mix spellings of an amount: "1.000" with a thousands point, "1000" without, and
// "500,5" with one decimal. The quotes around Girona stand inside an unquoted field and must
// survive as text.
const std::string kFacturas =
    "Num. factura;NIF Proveïdor;Proveïdor;Data factura;Detall factura;Import base;"
    "Import imputat;Import IVA;Import imputat IVA;Data pagament;Pagat;% altres ajuts\n"
    "F1;B17000001;Ferros \"Girona\";15/03/2012;Torn;1.000;1000;210;210;02/04/2012;SI;0\n"
    "F2;00000000T;Joan Puig;20/12/2011;Reparació;500,5;500,5;0;0;10/01/2012;NO;10\n";

} // namespace

TEST_F(CliImportacion, ImportarComoSiSeTecleaYExportarIdaYVuelta) {
    auto r = Cli({"import", "doc", "P0001", kMaquinaria, Escribir("f.csv", kFacturas).string()});
    ASSERT_EQ(r.codigo, 0) << r.err << r.out;
    EXPECT_EQ(r.err, "S'han importat 2 files.\n");
    {
        TJustificacion j = Abrir();
        const TLineaGasto& l = Linea(j, kMaquinaria);
        ASSERT_EQ(l.facturas.NumFilas(), 3);
        EXPECT_EQ(l.facturas.Celda(1, cfProveedor), "Ferros \"Girona\"");
        // No column of the CSV carries this value; the import has to work it out, as it does the
        // totals below.
        EXPECT_EQ(l.facturas.Celda(2, cfForaTermini), "SI");
        // The charged amounts with their VAT: 1000 + 210 for F1 and 500,5 + 0 for F2 make
        // 1.710,50. The participant's cost must follow to the same figure.
        EXPECT_EQ(l.t_importpres, "1.710,50");
        EXPECT_EQ(j.Participantes().Celda(1, cpaCoste), "1.710,50");
        EXPECT_EQ(j.Participantes().Celda(1, cpaEstado), "NO VALIDADA");
    }
    // Export the line to both formats; each imports into another invoice line to the same rows.
    const std::pair<std::string, std::string> destinos[] = {{"xlsx", kFormacio}, {"csv", kEquips}};
    // Each format goes into a line of its own, so the rows compared at the end of a pass come from
    // that format alone.
    for (const auto& [ext, destino] : destinos) {
        const fs::path out = dir_ / ("linia." + ext);
        r = Cli({"export", "doc", "P0001", kMaquinaria, out.string()});
        ASSERT_EQ(r.codigo, 0) << r.err;
        EXPECT_EQ(r.out, out.string() + "\n");
        if (ext == "xlsx") {
            // Amounts are numbers in the workbook, texts keep the window's titles.
            const auto t = LeerHojaLibro(test::LeerTodo(out));
            ASSERT_TRUE(t) << t.error();
            // Row 0 of filas holds the titles, so F2 is filas.at(2), which is row 3 in the
            // worksheet. The cells D3 and F3 read by the script below are therefore at(3) and
            // at(5) of that same row.
            EXPECT_EQ(t.valor().filas.at(0).at(5), "Import base");
            EXPECT_EQ(t.valor().filas.at(2).at(5), "500,5");
            EXPECT_EQ(t.valor().filas.at(2).at(3), "20/12/2011");
            // A spreadsheet program sees the dates as dates, the amounts as numbers.
            const auto py =
                test::Ejecutar({"/usr/bin/python3", "-c",
                                "import sys, openpyxl\n"
                                "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                "for c in (ws['D3'], ws['K3'], ws['F3']):\n"
                                "    print(type(c.value).__name__, c.value, c.number_format)\n",
                                out.string()});
            EXPECT_EQ(py.out, "datetime 2011-12-20 00:00:00 dd/mm/yyyy\n"
                              "datetime 2012-01-10 00:00:00 dd/mm/yyyy\n"
                              "float 500.5 #,##0.00\n")
                << py.err;
        }
        r = Cli({"import", "doc", "P0001", destino, out.string()});
        ASSERT_EQ(r.codigo, 0) << ext << r.err << r.out;
        TJustificacion j = Abrir();
        // Compares the line's full rows, so a column lost or altered on the way out or back in
        // shows up even if no check names it.
        EXPECT_EQ(Filas(Linea(j, destino).facturas), Filas(Linea(j, kMaquinaria).facturas)) << ext;
    }
    // The participant: one CSV per list, each row led by its line.
    r = Cli({"export", "doc", "1", (dir_ / "tot.csv").string()});
    ASSERT_EQ(r.codigo, 0) << r.err;
    // The path given is a stem here: tot.csv yields tot_factures.csv and tot_nomines.csv.
    const std::string factures = test::LeerTodo(dir_ / "tot_factures.csv");
    // The file opens with the UTF-8 byte order mark, ahead of the first title.
    EXPECT_TRUE(factures.starts_with("\xEF\xBB\xBFLínia;Concepte;País;Num. factura;"));
    // The two semicolons after the concept are an empty País. The supplier holds quotes, so the
    // field is wrapped in quotes and its own are doubled.
    EXPECT_NE(factures.find(";Compra de maquinària;;F1;B17000001;\"Ferros \"\"Girona\"\"\";"),
              std::string::npos);
    EXPECT_TRUE(test::LeerTodo(dir_ / "tot_nomines.csv").starts_with("\xEF\xBB\xBFLínia;"));
}

TEST_F(CliImportacion, FilasConErroresSalida3YDocumentoIntacto) {
    const std::string antes = test::LeerTodo(Documento());
    const fs::path xlsx = test::Fixtures() / "importacion" / "factures.xlsx";
    auto r = Cli({"import", "doc", "P0001", kMaquinaria, xlsx.string()});
    EXPECT_EQ(r.codigo, 3);
    EXPECT_EQ(r.out, "Fila 4, Import base: L'import base de la factura ha ser més gran o igual "
                     "que l'import imputat\n");
    EXPECT_EQ(r.err, "Hi ha files amb errors; no s'ha importat cap fila.\n");
    // One bad row holds back the good ones too: without --skip-invalid the import is all or
    // nothing.
    EXPECT_EQ(test::LeerTodo(Documento()), antes);

    // The code is still 3 although two rows are saved, so a script cannot read 3 as "document
    // unchanged" when it passes --skip-invalid.
    r = Cli({"import", "doc", "P0001", kMaquinaria, xlsx.string(), "--skip-invalid"});
    EXPECT_EQ(r.codigo, 3);
    EXPECT_EQ(r.err, "S'han importat 2 files; 1 fila amb errors no s'ha importat.\n");
    TJustificacion j = Abrir();
    const TTabla& t = Linea(j, kMaquinaria).facturas;
    ASSERT_EQ(t.NumFilas(), 3);
    EXPECT_EQ(t.Celda(1, cfNifProveedor), "B17000001");
    EXPECT_EQ(t.Celda(1, cfFecha), "15/03/2012");
    EXPECT_EQ(t.Celda(1, cfBase), "12.000,50");
    EXPECT_EQ(t.Celda(1, cfPresentado), "12.100,00");
    EXPECT_EQ(t.Celda(2, cfPagada), "NO");
    EXPECT_EQ(t.Celda(2, cfForaTermini), "SI");
}

// The same invoices saved by LibreOffice as XLSX, ODS and CSV (";", UTF-8 and cells as shown,
// so amounts with thousands points and the euro sign; or its defaults: ",", Windows-1252,
// plain values) reach the line as the same typed rows.
TEST_F(CliImportacion, FacturasDeLibreOffice) {
    // What the first invoice must look like whichever file it came from, in the form the document
    // keeps. cfPresentado is the charged base plus the charged VAT: 10.000,00 + 2.100,00 =
    // 12.100,00.
    const std::vector<std::pair<ColumnaFactura, std::string>> primera = {
        {cfNumero, "F-101"},
        {cfFecha, "15/03/2012"},
        {cfNifProveedor, "B17000001"},
        {cfProveedor, "Ferros Girona, S.L."},
        {cfBase, "12.000,50"},
        {cfImputado, "10.000,00"},
        {cfIva, "2.520,11"},
        {cfImputadoIva, "2.100,00"},
        {cfPresentado, "12.100,00"},
        {cfFechaPago, "02/04/2012"},
        {cfPagada, "SI"}};
    // Filled by the first file and compared with the later ones, which also covers the columns not
    // checked by name.
    std::vector<std::vector<std::string>> referencia;
    for (const char* fichero : {"factures_libreoffice.xlsx", "factures_libreoffice.ods",
                                "factures_libreoffice.csv", "factures_libreoffice_coma.csv"}) {
        SCOPED_TRACE(fichero);
        SetUp(); // a new document each time
        const fs::path f = test::Fixtures() / "importacion" / fichero;
        const auto r = Cli({"import", "doc", "P0001", kMaquinaria, f.string()});
        ASSERT_EQ(r.codigo, 0) << r.err << r.out;
        EXPECT_EQ(r.err, "S'han importat 3 files.\n");
        TJustificacion j = Abrir();
        const TTabla& t = Linea(j, kMaquinaria).facturas;
        ASSERT_EQ(t.NumFilas(), 4);
        for (const auto& [columna, valor] : primera)
            EXPECT_EQ(t.Celda(1, columna), valor) << columna;
        EXPECT_EQ(t.Celda(2, cfProveedor), "Joan Puig  i Fills");
        // The text contains both a semicolon and quotes, so a reader that split on separators
        // inside a quoted field would break this row.
        EXPECT_EQ(t.Celda(2, cfDetalle), "Reparació; peces \"Allen\"");
        EXPECT_EQ(t.Celda(2, cfPagada), "NO");
        EXPECT_EQ(t.Celda(2, cfAltresAjuts), "12,50");
        // The accented capital checks the decoding, since one of the CSV files is Windows-1252 and
        // the other UTF-8.
        EXPECT_EQ(t.Celda(3, cfProveedor), "Àrids del Ter, S.A.");
        EXPECT_EQ(t.Celda(3, cfFecha), "29/02/2012");
        EXPECT_EQ(t.Celda(3, cfPresentado), "1.493,82");
        EXPECT_EQ(Linea(j, kMaquinaria).t_importpres, "14.561,82");
        // On the first pass the comparison below is trivially true; it starts to count with the
        // second file.
        if (referencia.empty())
            referencia = Filas(t);
        EXPECT_EQ(Filas(t), referencia);
    }
}

TEST_F(CliImportacion, OdsConPerfilGuardado) {
    TPerfilImportacion p;
    p.nombre = "Nòmines del gestor";
    p.hoja = "Nòmines";
    // Saved in the folder that Cli passes as --home, which is where --map looks the name up. Of
    // the profile, just its name and the sheet are set; the other settings keep their defaults.
    GuardarPerfil(dir_.ruta(), p);
    const fs::path ods = test::Fixtures() / "importacion" / "nomines.ods";
    auto r = Cli({"import", "doc", "P0001", kPersonal, ods.string(), "--map", p.nombre});
    ASSERT_EQ(r.codigo, 3) << r.err; // the second payroll charges more hours than worked
    EXPECT_EQ(r.out, "Fila 6, Hores treballades: Les hores treballades han de ser més grans o "
                     "iguals que les hores imputades.\n");
    r = Cli(
        {"import", "doc", "P0001", kPersonal, ods.string(), "--map", p.nombre, "--skip-invalid"});
    EXPECT_EQ(r.codigo, 3);
    TJustificacion j = Abrir();
    const TLineaGasto& l = Linea(j, kPersonal);
    // Row 0 and the one accepted payroll, so the total checked below comes from that row alone.
    ASSERT_EQ(l.nominas.NumFilas(), 2);
    EXPECT_EQ(l.nominas.Celda(1, cnCosteHora), "23,11");
    EXPECT_EQ(l.nominas.Celda(1, cnInicio), "01/09/2010");
    EXPECT_EQ(l.t_costpresentat, "19.874,60");
}

TEST_F(CliImportacion, RechazosSinCambios) {
    // This file imports without errors in the first test, so a refusal in the cases that use it
    // comes from the other arguments.
    const fs::path csv = Escribir("f.csv", kFacturas);
    // Loaded while the document is still untouched and kept in memory until the loop is over, then
    // marked as presented and saved.
    TSolicitud presentada = TSolicitud::Cargar(Documento());
    const std::string original = test::LeerTodo(Documento());
    struct Caso {
        std::vector<std::string> args;
        std::string err;
    };
    // The third case gives an invoice file to a payroll line, which asks for columns the file
    // lacks. The fourth has PNG bytes under an .xlsx name, so the extension alone does not get a
    // file accepted. The binary CSV is built with an explicit length of 3, because its first byte
    // is zero and a plain literal would end there and write an empty file.
    const Caso casos[] = {
        {{"import", "doc", "P9999", kMaquinaria, csv.string()},
         "La sol·licitud no té cap empresa participant P9999.\n"},
        {{"import", "doc", "P0001", "Lloguer", csv.string()},
         "L'empresa participant no té cap línia de despesa Lloguer.\n"},
        {{"import", "doc", "P0001", kPersonal, csv.string()},
         "Cap columna no correspon al camp \"DNI persona\".\n"},
        {{"import", "doc", "P0001", kMaquinaria, Escribir("x.xlsx", "\x89PNG\r\n\x1a\n").string()},
         "El format del fitxer no s'admet: només CSV, XLSX i ODS.\n"},
        {{"import", "doc", "P0001", kMaquinaria,
          Escribir("g.csv", std::string("\0\1\2", 3)).string()},
         "El fitxer no és un fitxer de text CSV (conté caràcters binaris).\n"},
        {{"import", "doc", "P0001", kMaquinaria, csv.string(), "--map", "Preu=Base"},
         "El camp \"Preu\" de la correspondència de columnes no existeix.\n"},
        {{"export", "doc", "P0001", kMaquinaria, (dir_ / "x.txt").string()},
         "No s'ha pogut escriure el fitxer " + (dir_ / "x.txt").string() +
             ": l'extensió ha de ser .csv o .xlsx\n"},
    };
    for (const Caso& c : casos) {
        const auto r = Cli(c.args);
        // The message prints args[3], so a case added to the table needs at least four arguments.
        EXPECT_EQ(r.codigo, 1) << c.args[3];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(test::LeerTodo(Documento()), original);
    }
    presentada.PonerCabecera("estado", EstadoPresentada);
    presentada.Guardar(Documento());
    // A new snapshot: the save just above rewrote the file, so original no longer serves for the
    // comparison.
    const std::string bloqueado = test::LeerTodo(Documento());
    const auto r = Cli({"import", "doc", "P0001", kMaquinaria, csv.string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "La sol·licitud està presentada; cal editar-la abans d'importar-hi dades.\n");
    EXPECT_EQ(test::LeerTodo(Documento()), bloqueado);
}

// The column names in the CSV literal are cut after \xEF because a hex escape takes all the hex
// digits that follow, and the d of "dor" would be read as part of it.
TEST_F(CliImportacion, ConvencionesPorOpcionYPerfilGuardado) {
    // An accounting program's export: Windows-1252, commas, decimal points, ISO dates, a
    // title line above the column names, and its own names for two columns.
    const fs::path csv = Escribir(
        "comptes.csv",
        "Factures del trimestre,,,,,,,,,,,\r\n"
        "Factura,NIF Prove\xEF"
        "dor,Prove\xEF"
        "dor,Data factura,Detall factura,Base,"
        "Import imputat,Import IVA,Import imputat IVA,Data pagament,Pagat,% altres ajuts\r\n"
        "F1,B17000001,Ma\xE7\xF3 i Fills,2012-03-15,Torn,\"1,234.50\",1234.5,0,0,2012-04-02,SI,"
        "2.5\r\n");
    // Neither the title line nor the file's own column names are explained here, so the required
    // invoice number finds no column and the import stops with 1.
    auto r = Cli({"import", "doc", "P0001", kMaquinaria, csv.string(), "--decimal", "."});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "Cap columna no correspon al camp \"Num. factura\".\n");
    r = Cli({"import", "doc", "P0001", kMaquinaria, csv.string(), "--date", "yyyy"});
    EXPECT_EQ(r.codigo, 2);
    // rfind with position 0 can match at the start alone, so this asks whether the error begins
    // with the message followed by the usage line.
    EXPECT_EQ(r.err.rfind("vintara-cli import: el valor \"yyyy\" de l'opció --date no és vàlid\n"
                          "Ús: vintara-cli import ",
                          0),
              0u)
        << r.err;

    // In --map the field stands left of the equals sign and the file's column right, with
    // semicolons between pairs; a field may be written numfactura or by its title, as Import base.
    // --header 2 skips the title line. With the point as decimal sign, "1,234.50" is read as
    // 1.234,50 and 2.5 as 2,50.
    r = Cli({"import", "doc", "P0001", kMaquinaria, csv.string(), "--map",
             "numfactura=Factura;Import base=Base", "--decimal", ".", "--date", "aaaa-mm-dd",
             "--header", "2", "--save-map", "Comptabilitat"});
    ASSERT_EQ(r.codigo, 0) << r.err << r.out;
    // No --decimal, --date or --header this time: the saved profile has to supply them along with
    // the column names.
    r = Cli({"import", "doc", "P0001", kEquips, csv.string(), "--map", "Comptabilitat"});
    ASSERT_EQ(r.codigo, 0) << r.err << r.out;
    TJustificacion j = Abrir();
    // The same expectations hold for the line filled with explicit options and the one filled
    // through the profile, so a setting the profile failed to keep would show in the second.
    for (const std::string& linea : {kMaquinaria, kEquips}) {
        const TTabla& t = Linea(j, linea).facturas;
        ASSERT_EQ(t.NumFilas(), 2) << linea;
        EXPECT_EQ(t.Celda(1, cfProveedor), "Maçó i Fills");
        EXPECT_EQ(t.Celda(1, cfBase), "1.234,50");
        EXPECT_EQ(t.Celda(1, cfFecha), "15/03/2012");
        EXPECT_EQ(t.Celda(1, cfAltresAjuts), "2,50");
    }
}
