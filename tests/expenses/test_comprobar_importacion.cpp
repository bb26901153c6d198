// Imported rows get the entry dialogs' checks and computations, with each failure on its
// cell; the profile's conventions and column names; the apply step adds the valid rows in
// one pass and refuses a locked document; profiles are kept per workspace.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "expenses/AplicarImportacion.h"
#include "expenses/ColumnasGasto.h"
#include "expenses/ComprobarImportacion.h"
#include "expenses/LeerCsv.h"
#include "form/Justificacion.h"
#include "model/Mensajes.h"
#include "model/NormalizarProyecto.h"

using namespace vintara;

namespace {

// Runs a fixture through the parser and NormalizarProyecto before building the document, and
// returns it by value. Each test therefore owns a fresh document it may change.
TJustificacion Nueva(const std::string& fixture) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), false);
}

// Returns a reference into the lines of j, so j must outlive it. An unknown concept throws, which
// fails the test at once instead of handing back a line nobody asked for.
TLineaGasto& Linea(TJustificacion& j, const std::string& concepte) {
    for (auto& l : j.Lineas())
        if (l.xmlConcepte == concepte)
            return l;
    throw std::runtime_error("no line " + concepte);
}

// Fetches the Catalan text for a code from the test resources, so a reworded message needs no
// change in the expectations that go through here.
std::string Msg(const char* codigo) {
    return ObtenerMensaje(codigo, "cat", test::Recursos());
}

// Takes the value without testing it, so it suits only text that LeerCsv accepts. No delimiter is
// passed either: the semicolon and comma files below both rely on LeerCsv working it out.
TTablaImportada Csv(const std::string& texto) {
    return LeerCsv(texto).valor().tabla;
}

Resultado<TImportacionComprobada> Comprobar(const std::string& csv, const TLineaGasto& l,
                                            const TPerfilImportacion& p = {}) {
    return ComprobarImportacion(Csv(csv), p, l, test::Recursos());
}

// Thirteen columns, whose order the rows below must follow. It has no country, total or
// out-of-term column: the check has to compute those or leave them empty. Rows ending in "0;"
// carry an empty "Observacions".
const std::string kCabeceraFacturas =
    "Num. factura;NIF Proveïdor;Proveïdor;Data factura;Detall factura;Import base;"
    "Import imputat;Import IVA;Import imputat IVA;Data pagament;Pagat;% altres ajuts;"
    "Observacions\n";

} // namespace

TEST(ComprobarImportacion, FacturaValidaComoLaEscribeElDialogo) {
    TJustificacion j = Nueva("IND12-0001.xml");
    const TLineaGasto& l = Linea(j, "Compra de maquinària");
    const auto r = Comprobar(kCabeceraFacturas +
                                 "F1; b17000001 ;Ferros;15/3/12;Torn;1.000;1000;210;210,004;"
                                 "2-4-2012;si;12;\"Primera\nlínia\"\n"
                                 "F2;00000000t;Joan;20/12/2011;x;-50;-50;0;0;10/01/2012;NO;0;\n",
                             l);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r.valor().lista, ListaGasto::Facturas);
    ASSERT_EQ(r.valor().filas.size(), 2u);
    const TFilaImportada& f = r.valor().filas[0];
    // The text after << is evaluated only when the expectation fails, so at(0) is not reached on a
    // valid row with an empty error list.
    EXPECT_TRUE(f.Valida()) << f.errores.at(0).mensaje;
    EXPECT_EQ(f.filaFichero, 2);
    // Sixteen values in the order of the list, not of the file. The total 1.210,00 has no column
    // of its own: it is 1.000,00 imputed plus 210,00 of imputed IVA. The line break in the remark
    // has become a space.
    const std::vector<std::string> esperado = {
        "",         "F1",     "B17000001", "Ferros",   "15/03/2012", "Torn", "1.000,00",
        "1.000,00", "210,00", "210,00",    "1.210,00", "02/04/2012", "SI",   "Primera línia",
        "12,00",    "NO"};
    EXPECT_EQ(f.valores, esperado);
    const TFilaImportada& g = r.valor().filas[1];
    EXPECT_TRUE(g.Valida());
    EXPECT_EQ(g.filaFichero, 4);
    EXPECT_EQ(g.valores[cfNifProveedor], "00000000T");
    // A negative amount is accepted. Base and imputed amount are both -50, so the rule that the
    // base is not below the imputed amount still holds, and the total is -50 + 0.
    EXPECT_EQ(g.valores[cfPresentado], "-50,00");
    // Nothing in the file says this. The row dated 20/12/2011 gets SI where the one dated
    // 15/03/2012 got NO.
    EXPECT_EQ(g.valores[cfForaTermini], "SI");
}

TEST(ComprobarImportacion, ErroresPorCelda) {
    TJustificacion j = Nueva("IND12-0001.xml");
    const TLineaGasto& l = Linea(j, "Compra de maquinària");
    // One bad row, the list column that must carry its error, and the exact text expected there.
    struct Caso {
        const char* fila;
        int columna;
        std::string mensaje;
    };
    const std::string valida = "F1;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;";
    // Each row spoils one field of the valid one. With the default convention the dot groups
    // thousands, so 12.5 is refused although 1.000 passes in the test above. When two amounts
    // disagree (base 100 against 150 imputed, IVA 21 against 30) the error goes on the base or the
    // IVA, not on the imputed cell. The long invoice number has 17 characters against a limit of
    // 15.
    const Caso casos[] = {
        {"F1;B17000001;;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;", cfProveedor,
         "El camp \"Proveïdor\" no pot estar buit."},
        {"F1;B17000001;Ferros;31/02/2012;Torn;100;100;21;21;02/04/2012;SI;0;", cfFecha,
         Msg("2008")},
        {"F1;B17000001;Ferros;15/03/2012;Torn;12.5;100;21;21;02/04/2012;SI;0;", cfBase,
         Msg("2013")},
        {"F1;B17000001;Ferros;15/03/2012;Torn;100;150;21;21;02/04/2012;SI;0;", cfBase,
         "L'import base de la factura ha ser més gran o igual que l'import imputat"},
        {"F1;B17000001;Ferros;15/03/2012;Torn;100;100;21;30;02/04/2012;SI;0;", cfIva,
         "L'import IVA ha de ser més gran o igual que l'import imputat d'IVA"},
        {"F1;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;potser;0;", cfPagada,
         "El camp \"Pagat\" ha de ser SI, NO o Leasing."},
        {"F1234567890123456;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;",
         cfNumero, "El camp \"Núm factura\" no pot tenir més de 15 caràcters."},
        {"F1;B17000001;Ωmega;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;", cfProveedor,
         "El camp \"Proveïdor\" conté caràcters que no es poden desar."},
        {"F1;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;101;", cfAltresAjuts,
         Msg("2011")},
        {"F1;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;;SI;0;", cfFechaPago,
         "El camp \"Data pagament\" no pot estar buit."},
        // Without a type column a number shaped like a CIF or a NIF still gets its check.
        {"F1;B99999990;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;", cfNifProveedor,
         Msg("2004")},
        {"F1;12345678A;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;", cfNifProveedor,
         Msg("2005")},
    };
    for (const Caso& c : casos) {
        // The valid row goes first in each run, which shows that a bad row neither spoils its
        // neighbour nor adds to the count of refused rows.
        const auto r = Comprobar(kCabeceraFacturas + valida + "\n" + c.fila + "\n", l);
        ASSERT_TRUE(r) << c.fila;
        const auto& filas = r.valor().filas;
        ASSERT_EQ(filas.size(), 2u);
        EXPECT_TRUE(filas[0].Valida()) << c.fila;
        // Has to be an ASSERT, since the next lines index errores[0]. Exactly one error also
        // proves that a cell that failed does not set off a second complaint elsewhere.
        ASSERT_EQ(filas[1].errores.size(), 1u) << c.fila;
        EXPECT_EQ(filas[1].errores[0].columnaLista, c.columna) << c.fila;
        EXPECT_EQ(filas[1].errores[0].mensaje, c.mensaje) << c.fila;
        EXPECT_EQ(r.valor().Rechazadas(), 1);
    }
    // A project date that cannot be read refuses the row on its date, not the import.
    TLineaGasto rota = l;
    // Changes a copy, because l is still needed intact for the check with the type column below.
    rota.xmlIniciinv = "31/02/2012";
    const auto d = Comprobar(kCabeceraFacturas + valida + "\n", rota);
    ASSERT_TRUE(d);
    ASSERT_EQ(d.valor().filas.at(0).errores.size(), 1u);
    EXPECT_EQ(d.valor().filas[0].errores[0].columnaLista, cfFecha);
    EXPECT_EQ(d.valor().filas[0].errores[0].mensaje, Msg("1002"));

    // With a document type column the number is checked as that type says.
    const auto r =
        Comprobar("Tipus document;" + kCabeceraFacturas +
                      "CIF;F1;B17000004;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;\n"
                      "Altres;F2;FR123;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;\n"
                      "Altres;F3;B99999990;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;SI;0;\n",
                  l);
    ASSERT_TRUE(r);
    // B17000004 fails its check digit: the control for 1700000 is 1, as in the valid B17000001.
    ASSERT_EQ(r.valor().filas[0].errores.size(), 1u);
    EXPECT_EQ(r.valor().filas[0].errores[0].mensaje, Msg("2004"));
    // File columns count from zero: type is 0, invoice number 1, NIF 2. The added type column
    // shifts this index, whereas columnaLista stays tied to the list's own layout.
    EXPECT_EQ(r.valor().filas[0].errores[0].columnaFichero, 2);
    EXPECT_TRUE(r.valor().filas[1].Valida());
    EXPECT_EQ(r.valor().filas[1].valores[cfNifProveedor], "FR123");
    // The same B99999990 was refused above when no type was given. Declared as "Altres" it is not
    // held to the CIF check digit.
    EXPECT_TRUE(r.valor().filas[2].Valida());
}

// A row's errors are all told at once, the checks across fields included; "Pagat" reads
// the short and accented answers too.
TEST(ComprobarImportacion, TotsElsErrorsDUnaFilaAlhora) {
    TJustificacion j = Nueva("IND12-0001.xml");
    const TLineaGasto& l = Linea(j, "Compra de maquinària");
    const auto r = Comprobar(
        kCabeceraFacturas + "F1;B17000001;;31/02/2012;Torn;100;150;21;21;02/04/2012;S;0;\n"
                            "F2;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;N;0;\n"
                            "F3;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;Sí;0;\n"
                            "F4;B17000001;Ferros;15/03/2012;Torn;100;100;21;21;02/04/2012;No;0;\n",
        l);
    ASSERT_TRUE(r) << r.error();
    const auto& filas = r.valor().filas;
    ASSERT_EQ(filas.size(), 4u);
    std::vector<int> columnas;
    for (const TErrorCelda& e : filas[0].errores)
        columnas.push_back(e.columnaLista);
    // The errors come in list column order. The comparison of 100 against 150 is made even though
    // provider and date have already failed, so the user can correct the row in one go.
    EXPECT_EQ(columnas, (std::vector<int>{cfProveedor, cfFecha, cfBase}));
    for (std::size_t i = 1; i < filas.size(); ++i)
        EXPECT_TRUE(filas[i].Valida()) << i;
    // A refused row still has its readable cells normalised: S has become SI although this row has
    // three errors.
    EXPECT_EQ(filas[0].valores[cfPagada], "SI");
    EXPECT_EQ(filas[1].valores[cfPagada], "NO");
    EXPECT_EQ(filas[2].valores[cfPagada], "SI");
    EXPECT_EQ(filas[3].valores[cfPagada], "NO");
}

TEST(ComprobarImportacion, ConvencionesYNombresDeColumnaDelPerfil) {
    TJustificacion j = Nueva("IND12-0001.xml");
    // The profile changes how amounts and dates are read and where the header is. Mapping keys are
    // field names reduced to lower case without dots or spaces, and the values are the header
    // texts in the file. Columns left out of the mapping are still found by their usual names.
    TPerfilImportacion p;
    p.decimal = '.';
    p.fecha = ConvencionFecha::AnyoMesDia;
    p.filaCabecera = 2;
    p.columnas = {{"numfactura", "Factura"}, {"importbase", "Base"}};
    const auto r =
        Comprobar("Exportació del mes\n"
                  "Factura,NIF Proveïdor,Proveïdor,Data factura,Detall factura,Base,Import imputat,"
                  "Import IVA,Import imputat IVA,Data pagament,Pagat,% altres ajuts\n"
                  "F1,B17000001,Ferros,2012-03-15,Torn,\"1,234.50\",1234.5,0,0,2012-04-02,SI,2.5\n",
                  Linea(j, "Compra de maquinària"), p);
    ASSERT_TRUE(r) << r.error();
    const auto& f = r.valor().filas.at(0);
    ASSERT_TRUE(f.Valida()) << f.errores[0].mensaje;
    // The profile affects reading only. 1,234.50 is stored as 1.234,50, and the ISO date below as
    // 15/03/2012, which is the form the list uses.
    EXPECT_EQ(f.valores[cfBase], "1.234,50");
    EXPECT_EQ(f.valores[cfFecha], "15/03/2012");
    EXPECT_EQ(f.valores[cfAltresAjuts], "2,50");

    // Whole-file refusals.
    TPerfilImportacion q;
    q.columnas["detall"] = "Concepte";
    // A mapped column that the header lacks stops the whole import, even here where the file has
    // no data rows.
    EXPECT_EQ(Comprobar(kCabeceraFacturas, Linea(j, "Compra de maquinària"), q).error(),
              "La fila de capçalera no té cap columna \"Concepte\".");
    EXPECT_EQ(Comprobar("Num. factura;Proveïdor\nF1;X\n", Linea(j, "Compra de maquinària")).error(),
              "Cap columna no correspon al camp \"NIF Proveïdor\".");
    TPerfilImportacion nominas;
    nominas.lista = ListaGasto::Nominas;
    // The header has no payroll columns either, yet the error is about the list. Whether the line
    // admits the list is therefore settled before the columns are matched.
    EXPECT_EQ(Comprobar(kCabeceraFacturas, Linea(j, "Compra de maquinària"), nominas).error(),
              "Aquesta línia de despesa no admet la llista triada.");
}

TEST(ComprobarImportacion, NominasCalculanCosteHora) {
    TJustificacion j = Nueva("IND12-0001.xml");
    const TLineaGasto& l = Linea(j, "Personal tècnic propi");
    // In the first row 32,5 % of 30.000 is 9.750, so the yearly cost is 39.750. Divided by 1720
    // hours that gives 23,11 once rounded.
    const auto r = Comprobar(
        "DNI persona;Nom persona;Any;Salari brut anual;Contingències comuns;Bonificacions;"
        "% Quota patronal;Hores treballades;Hores imputades;% altres ajuts\n"
        "00000000T;Anna;2012;30.000;30000;0;32,5;1720;860;0\n"
        "X0000000T;Pere;2012;1000;1000;0;30;100;200;0\n"
        "Z;Joan;12;1000;1000;0;30;0;0;0\n",
        l);
    ASSERT_TRUE(r) << r.error();
    // The default profile was used, and for this line the check settles on payroll.
    EXPECT_EQ(r.valor().lista, ListaGasto::Nominas);
    const auto& f = r.valor().filas;
    ASSERT_TRUE(f[0].Valida()) << f[0].errores[0].mensaje;
    EXPECT_EQ(f[0].valores[cnCosteHora], "23,11");
    // The total uses the rounded hourly cost: 23,11 x 860 = 19.874,60. Working from the unrounded
    // rate would give 19.875,00, so the order of rounding matters.
    EXPECT_EQ(f[0].valores[cnCosteTotal], "19.874,60");
    ASSERT_EQ(f[1].errores.size(), 1u);
    EXPECT_EQ(f[1].errores[0].columnaLista, cnHorasTrabajadas);
    EXPECT_EQ(f[1].errores[0].mensaje,
              "Les hores treballades han de ser més grans o iguals que les hores imputades.");
    // A DNI that is not one is kept as typed (the dialog's "Altres"); year and hours refused.
    std::vector<std::pair<int, std::string>> errores;
    for (const auto& e : f[2].errores)
        errores.push_back({e.columnaLista, e.mensaje});
    // Column and text are compared together, in list order. The year 12 is not widened to 2012 as
    // it is in dates. Zero worked and zero imputed hours get an error each, but no third one for
    // the comparison, since 0 is not less than 0.
    EXPECT_EQ(errores, (std::vector<std::pair<int, std::string>>{
                           {cnAnyo, Msg("2017")},
                           {cnHorasTrabajadas, "Les hores treballades han ser més grans que zero"},
                           {cnHorasImputadas, "Les hores imputades han ser més grans que zero"}}));
}

TEST(ComprobarImportacion, PaisDeLaLinea) {
    TJustificacion j = Nueva("INT12-0002.xml");
    const TLineaGasto& l = Linea(j, "Participació en fires");
    // Guards the fixture: the rest of the test makes sense only if this line shows countries.
    ASSERT_TRUE(l.paisesVisible);
    // On such a line the country column becomes compulsory, while the lines of the other tests do
    // without it.
    EXPECT_EQ(Comprobar(kCabeceraFacturas, l).error(),
              "Cap columna no correspon al camp \"País\".");
    const auto r = Comprobar("País;" + kCabeceraFacturas +
                                 "frança ;F1;B17000001;P;15/03/2012;T;1;1;0;0;15/03/2012;SI;0;\n"
                                 "Itàlia;F2;B17000001;P;15/03/2012;T;1;1;0;0;15/03/2012;SI;0;\n",
                             l);
    ASSERT_TRUE(r) << r.error();
    // Matched without regard to case or outer spaces, then stored with the line's own spelling.
    EXPECT_EQ(r.valor().filas[0].valores[cfPais], "França");
    ASSERT_EQ(r.valor().filas[1].errores.size(), 1u);
    EXPECT_EQ(r.valor().filas[1].errores[0].mensaje,
              "El país \"Itàlia\" no és cap dels països de la línia.");
}

TEST(AplicarImportacion, FilasValidasEnUnaPasadaYDocumentoBloqueado) {
    TJustificacion j = Nueva("IND12-0001.xml");
    TLineaGasto& l = Linea(j, "Compra de maquinària");
    const auto r = Comprobar(kCabeceraFacturas +
                                 "F1;B17000001;A;15/03/2012;T;100;100;21;21;02/04/2012;SI;0;\n"
                                 "F2;B17000001;A;15/03/2012;T;100;200;21;21;02/04/2012;SI;0;\n"
                                 "F3;B17000001;A;15/03/2012;T;50,5;50,5;0;0;02/04/2012;SI;0;\n",
                             l);
    ASSERT_TRUE(r);
    // A full copy taken before anything is applied, so that each refusal can be compared with the
    // untouched line through its row count and total.
    const TLineaGasto abans = l;
    const auto mismo = [&] {
        return l.facturas.NumFilas() == abans.facturas.NumFilas() &&
               l.t_importpres == abans.t_importpres;
    };
    // The lock is tested with Omitir, the lenient mode, to show that it wins even when there are
    // valid rows to add.
    EXPECT_EQ(AplicarImportacion(l, r.valor(), true, FilasConErrores::Omitir).error(),
              "La sol·licitud està presentada; cal editar-la abans d'importar-hi dades.");
    EXPECT_TRUE(mismo());
    // Rechazar is all or nothing: F2, with base 100 under 200 imputed, also keeps F1 and F3 out.
    EXPECT_EQ(AplicarImportacion(l, r.valor(), false, FilasConErrores::Rechazar).error(),
              "Hi ha files amb errors; no s'ha importat cap fila.");
    EXPECT_TRUE(mismo());
    const auto a = AplicarImportacion(l, r.valor(), false, FilasConErrores::Omitir);
    ASSERT_TRUE(a) << a.error();
    EXPECT_EQ(a.valor(), 2);
    ASSERT_EQ(l.facturas.NumFilas(), 3); // titles + the two valid rows in the empty list
    EXPECT_EQ(l.facturas.Celda(1, cfNumero), "F1");
    EXPECT_EQ(l.facturas.Celda(2, cfNumero), "F3");
    // The line's totals are recomputed from the added rows: 100 + 21 for F1 and 50,50 + 0 for F3
    // give 171,50. The bases 100 and 50,50 give 150,50. F2 counts in neither.
    EXPECT_EQ(l.t_importpres, "171,50");
    EXPECT_EQ(l.t_importbase, "150,50");
}

TEST(PerfilImportacion, GuardadoPorEspacioYMapeoEnLinea) {
    test::CarpetaTemporal dir;
    TPerfilImportacion p;
    p.nombre = "Banc";
    p.codificacion = CodificacionCsv::Windows1252;
    p.delimitador = '\t';
    p.decimal = '.';
    p.fecha = ConvencionFecha::MesDiaAnyo;
    p.filaCabecera = 3;
    p.lista = ListaGasto::Nominas;
    p.hoja = "Full 2";
    p.columnas = {{"DNIpersona", "NIF treballador"}, {"any", "Exercici"}};
    GuardarPerfil(dir.ruta(), p);
    TPerfilImportacion q;
    q.nombre = "Altre";
    GuardarPerfil(dir.ruta(), q);
    p.filaCabecera = 4;
    GuardarPerfil(dir.ruta(), p); // replaces, keeps the other
    const auto perfiles = CargarPerfiles(dir.ruta());
    ASSERT_EQ(perfiles.size(), 2u);
    const auto c = CargarPerfil(dir.ruta(), "Banc");
    ASSERT_TRUE(c);
    // Comparing the serialised text covers the saved fields in one step, but a field that
    // SerializarPerfiles left out would go unnoticed. Two of them are therefore checked directly
    // below.
    EXPECT_EQ(SerializarPerfiles({*c}), SerializarPerfiles({p}));
    EXPECT_EQ(c->filaCabecera, 4);
    EXPECT_EQ(c->delimitador, '\t');
    // An unknown name gives an empty result, which the caller has to test before use.
    EXPECT_FALSE(CargarPerfil(dir.ruta(), "Cap"));

    // Spaces around names are dropped, the final semicolon adds no entry, and "Num. factura" is
    // reduced to the key numfactura.
    const auto m = LeerMapeo("Num. factura=Factura; importbase = Base ;");
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(m.valor(), (std::map<std::string, std::string>{{"numfactura", "Factura"},
                                                             {"importbase", "Base"}}));
    // The left side must be a known field, so a mistyped name is reported instead of being
    // silently ignored.
    EXPECT_EQ(LeerMapeo("Preu=Base").error(),
              "El camp \"Preu\" de la correspondència de columnes no existeix.");
}
