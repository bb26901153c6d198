/*
 * Exercises the justification model from a project to a saved document and back. Loading a
 * participant decodes the two texts kept in its grid row into expense lines and aids; edits work
 * on those, GuardarParticipant encodes them into the row again, and GuardarSolicitud writes the
 * document to disk. The order matters: a participant must be the one shown before it is stored,
 * and stored before the document is saved. Changes are seen at two levels, ParticipanteSinCambios
 * for the participant shown and SinCambios for the document.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "expenses/ColumnasGasto.h"
#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "form/TablaDocumento.h"
#include "form/TablasJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/TextoParticipante.h"
#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"

using namespace vintara;

namespace {

TJustificacion Nueva(const std::string& fixture) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), false);
}

// Participants count from 1, because row 0 of a TTabla is its heading; columns count from 0.
std::string Col(const TJustificacion& j, int fila, int col) {
    return j.Participantes().Celda(fila, col);
}

// The amount goes into cells 6, 7 and 10, and cells 8 and 9 stay at zero, so the totals follow
// directly from presentado. Amounts are text with a decimal comma and a dot for thousands, as in
// "1.000,00". Cell 0 is the country, cell 1 the invoice number and cell 11 the payment date.
std::vector<std::string> Factura(const std::string& pais, const std::string& num,
                                 const std::string& presentado) {
    return {pais,       num,        "B1",   "Prov", "01/02/2011", "detall",
            presentado, presentado, "0,00", "0,00", presentado,   "02/02/2011",
            "SI",       "",         "0,00", "NO"};
}

} // namespace

TEST(Justificacion, NuevaDesdeProyecto) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    // Fatal, since the checks below read rows 1 to 3.
    ASSERT_EQ(j.NumParticipantes(), 3);
    EXPECT_EQ(Col(j, 1, cpaCodigo), "C0001");
    EXPECT_EQ(Col(j, 1, cpaEstado), "NO VALIDADA");
    EXPECT_EQ(Col(j, 3, cpaEstado), "VALIDADA"); // no budget line
    EXPECT_EQ(Col(j, 2, cpaNif), "B17000003");
    EXPECT_EQ(j.Campo("solemp"), "Energia & Serveis, S.A.");
    EXPECT_EQ(j.Campo("soldni"), "00000000T");
    EXPECT_EQ(j.Campo("xmlCodiproj"), "COOP12-0004");
    EXPECT_EQ(j.Campo("tipo_solicitud"), "1");
    EXPECT_TRUE(j.Marcada("sol5")); // no partial justifications admitted
    EXPECT_EQ(j.ParticipanteActual(), 1);
    EXPECT_TRUE(j.PaginaVisible("pagina1"));
    EXPECT_FALSE(j.PaginaVisible("declaracions"));
    // Every participant's two texts are written by the passes and parse back.
    for (int f = 1; f <= 3; ++f) {
        EXPECT_TRUE(DecodificarTextoParticipante(Col(j, f, cpaFormulario))) << f;
        EXPECT_TRUE(DecodificarTextoParticipante(Col(j, f, cpaJustificacion))) << f;
        // Only the participant shown can count as unchanged, so the second half excuses the other
        // rows.
        EXPECT_TRUE(j.ParticipanteSinCambios(f) || f != j.ParticipanteActual());
    }
    // New-document mode wrote the zero values of participant 2's inputs.
    const std::string j2 = TextoPlanoParticipante(Col(j, 2, cpaJustificacion));
    EXPECT_NE(j2.find("<incocupacio>0,00</incocupacio>"), std::string::npos);
    EXPECT_NE(j2.find("<unitatspresent>0</unitatspresent><costpresentat>0,00</costpresentat>"
                      "</catconany>"),
              std::string::npos);
    EXPECT_NE(j2.find("<ha_justificat/><auditoria/>"), std::string::npos);
    // The applicant's project side gets the empty lopd: its declarations page is hidden.
    EXPECT_NE(TextoPlanoParticipante(Col(j, 1, cpaFormulario)).find("<lopd/>"), std::string::npos);
}

TEST(Justificacion, ParticipanteSinLineasYUnicoParticipante) {
    TJustificacion j = Nueva("TEL19-0003.xml");
    ASSERT_EQ(j.NumParticipantes(), 1);
    EXPECT_TRUE(j.PaginaVisible("pagina1"));
    EXPECT_FALSE(j.PaginaVisible("declaracions"));
    EXPECT_EQ(Col(j, 1, cpaDeclaraciones), "N");

    TJustificacion c = Nueva("COOP12-0004.xml");
    // Participant 3 has no budget line, so there is nothing to justify and its expenses page is
    // hidden.
    c.CargarParticipante(3);
    EXPECT_FALSE(c.PaginaVisible("detall_despeses"));
    EXPECT_FALSE(c.PaginaVisible("pagina1"));
    EXPECT_TRUE(c.Lineas().empty());
}

TEST(Justificacion, LineaConPaisesGuardaUnCatconanyPorPais) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    // A reference into the model's lines: it serves up to GuardarParticipant, which builds the
    // lines anew. After that the test goes through j.Lineas() again.
    TLineaGasto& viatges = j.Lineas()[1];
    ASSERT_EQ(viatges.xmlConcepte, "Viatges");
    EXPECT_TRUE(viatges.paisesVisible);
    EXPECT_FALSE(viatges.nominasVisible);
    EXPECT_TRUE(viatges.panelCostVisible);
    EXPECT_EQ(viatges.totalunitatsaprov, "6");
    ASSERT_TRUE(AnadirALista(viatges, ListaGasto::Facturas, Factura("Alemanya", "F1", "100,00")));
    ASSERT_TRUE(AnadirALista(viatges, ListaGasto::Facturas, Factura("França", "F2", "20,50")));
    ASSERT_TRUE(AnadirALista(viatges, ListaGasto::Facturas, Factura("Alemanya", "F3", "1.000,00")));
    ASSERT_TRUE(
        ModificarEnLista(viatges, ListaGasto::Paises, 1, {"Alemanya", "1", "2", "2", "Actes"}));
    // The total covers all countries: 100,00 + 20,50 + 1.000,00 = 1.120,50.
    EXPECT_EQ(viatges.t_importpres, "1.120,50");
    // Copies the total of the lines into the participant's grid row, where the next check reads
    // it.
    j.CostePresentado(1);
    EXPECT_EQ(Col(j, 1, cpaCoste), "1.120,50");
    ASSERT_TRUE(j.GuardarParticipant(1));
    const std::string t = TextoPlanoParticipante(Col(j, 1, cpaJustificacion));
    // Invoices are grouped by country when written: Alemanya gets F1 and F3, 100,00 + 1.000,00 =
    // 1.100,00, although F2 was added between them. The 2 units come from the row of the country
    // list changed above.
    EXPECT_NE(t.find("<pais>Alemanya</pais><unitatspresent>2</unitatspresent><costpresentat>"
                     "1.100,00</costpresentat><factures><factura><numfactura>F1</numfactura>"),
              std::string::npos);
    EXPECT_NE(t.find("<pais>França</pais><unitatspresent>0</unitatspresent><costpresentat>20,50"),
              std::string::npos);
    // A country without invoices is still written, with zeros.
    EXPECT_NE(t.find("<pais>Regne Unit</pais><unitatspresent>0</unitatspresent><costpresentat>"
                     "0,00</costpresentat></catconany>"),
              std::string::npos);
    // The units and the documentation typed in the country list also go to the project side, next
    // to the approved figures.
    const std::string f = TextoPlanoParticipante(Col(j, 1, cpaFormulario));
    EXPECT_NE(
        f.find("<nompais>Alemanya</nompais><ordre>1</ordre><unitatsaprov>2</unitatsaprov>"
               "<costsubven>100</costsubven><unitatsjustif>0</unitatsjustif><costgestionat>0"
               "</costgestionat><unitatspres>2</unitatspres><documentacio>Actes</documentacio>"),
        std::string::npos);
    // Reloaded from the texts: the invoices come back with their country and payment date.
    EXPECT_EQ(j.Lineas()[1].facturas.NumFilas(), 4);
    EXPECT_EQ(j.Lineas()[1].facturas.Celda(2, 0), "Alemanya");
    EXPECT_EQ(j.Lineas()[1].facturas.Celda(1, 11), "02/02/2011");
    EXPECT_TRUE(j.ParticipanteSinCambios(1));
    // Storing again without edits must give the same text; otherwise opening and closing a
    // participant would count as a change.
    std::string texto = TextoPlanoParticipante(Col(j, 1, cpaJustificacion));
    ASSERT_TRUE(j.GuardarParticipant(1));
    EXPECT_EQ(TextoPlanoParticipante(Col(j, 1, cpaJustificacion)), texto);
}

TEST(Justificacion, TipoDesconocidoConservaAmbasListas) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    TLineaGasto& equips = j.Lineas()[0];
    ASSERT_EQ(equips.tipusdetall, "Mixt");
    ASSERT_TRUE(equips.AmbasListas());
    AnadirALista(equips, ListaGasto::Facturas, Factura("", "F9", "10,00"));
    AnadirALista(equips, ListaGasto::Nominas,
                 {"12345678Z", "Nom", "2011", "1", "1", "0", "0", "10", "2", "0,10", "5,00", "", "",
                  "0,00", ""});
    // A line with both lists adds them up: 10,00 of the invoice and 5,00 of the payroll row.
    EXPECT_DOUBLE_EQ(equips.TotalPresentado(), 15.0);
    ASSERT_TRUE(j.GuardarParticipant(1));
    EXPECT_EQ(j.Lineas()[0].facturas.Celda(1, 1), "F9");
    EXPECT_EQ(j.Lineas()[0].nominas.Celda(1, 0), "12345678Z");
    EXPECT_NE(TextoPlanoParticipante(Col(j, 1, cpaJustificacion)).find("<costpresentat>15,00"),
              std::string::npos);
    EliminarDeLista(j.Lineas()[0], ListaGasto::Facturas, 1);
    // t_importpres is the total of the invoices alone, so it falls to zero while the payroll row
    // remains.
    EXPECT_EQ(j.Lineas()[0].t_importpres, "0,00");
    EXPECT_TRUE(j.Lineas()[0].facturas.SinDatos());
    // The deletion has not been stored, so the line differs from the kept text.
    EXPECT_FALSE(j.ParticipanteSinCambios(1));
}

TEST(Justificacion, LineaSenseDetallConUnidades) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    j.CargarParticipante(2);
    ASSERT_EQ(j.Lineas().size(), 2u);
    const TLineaGasto& equip = j.Lineas()[0];
    EXPECT_EQ(equip.xmlConcepte, "Despeses d'equipament");
    EXPECT_TRUE(equip.unidadesHabilitadas);
    EXPECT_TRUE(equip.incrementoHabilitado);
    EXPECT_TRUE(equip.panelCostVisible); // the increment applies
    EXPECT_EQ(equip.xmlIncocupacio, "1,50");
    // Set once on the justification, the increment reaches the participant's second line too.
    j.PonerIncrementoOcupacion("12,00");
    EXPECT_EQ(j.Lineas()[1].xml2Incocupacio, "12,00");
    EXPECT_EQ(j.Pestanas().size(), 1u);
    EXPECT_EQ(j.Pestanas()[0].nombreConjunto, "pagec_Despeses");
    // Tab names count from 0, so the second concept is FrameDespesa1_tab.
    EXPECT_EQ(j.Pestanas()[0].conceptos[1].nombre, "FrameDespesa1_tab");
}

TEST(Justificacion, TextoDanadoNoSeSobrescribe) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    // Written straight into the cell, past the model, with text that does not decode.
    j.Participantes().FijarCelda(2, cpaJustificacion, "%%%malmès%%%");
    j.CargarParticipante(2);
    EXPECT_TRUE(j.DatosDanados());
    EXPECT_FALSE(j.Lineas().empty()); // the project side still shows
    // Storing is refused once the text failed to decode: encoding the lines shown would replace
    // the damaged text with one lacking its data, and nothing could be recovered from it later.
    EXPECT_FALSE(j.GuardarParticipant(2));
    EXPECT_EQ(Col(j, 2, cpaJustificacion), "%%%malmès%%%");
}

TEST(Justificacion, GuardarYReabrir) {
    test::CarpetaTemporal dir;
    TJustificacion j = Nueva("INT12-0002.xml");
    // A field the model holds but does not write to the document, as the check on the reopened one
    // shows.
    j.PonerCampo("a_xmlNom", "no es desa");
    j.PonerCampo("solmunif", "Girona");
    j.GuardarSolicitud(dir / "prova.zef");
    EXPECT_TRUE(j.SinCambios());
    TJustificacion r = TJustificacion::Abrir("prova", dir / "prova.zef", false);
    EXPECT_TRUE(r.SinCambios());
    EXPECT_EQ(r.Campo("solmunif"), "Girona");
    EXPECT_EQ(r.Documento().Campo("a_xmlNom"), "");
    EXPECT_EQ(r.NumParticipantes(), 3);
    // The XML to be sent must not depend on whether the justification was just made or reopened.
    EXPECT_EQ(GenerarXmlEnvio(r.DatosEnvio()), GenerarXmlEnvio(j.DatosEnvio()));
    r.PonerCampo("solmunif", "Lleida");
    EXPECT_FALSE(r.SinCambios());
    // As stored: the grid's rows, the last one empty, each with one extra empty column.
    const auto taula = TSolicitud::Cargar(dir / "prova.zef").Tabla("grid_participants");
    // Three participants and the closing empty row.
    ASSERT_EQ(taula.size(), 4u);
    EXPECT_EQ(taula[0].size(), 9u);
    EXPECT_EQ(taula[3], FilaTabla(9, ""));
}

TEST(TablaDocumento, CodificacionDeRejilla) {
    TTabla t({"a", "b", "c"}, {10, 10, 10});
    AnadirFila(t, {"1", "2", "3"});
    AnadirFila(t, {"4", "5", "6"});
    const FilasTabla f = CodificarTabla(t);
    // Two data rows and the closing empty row; the heading is not encoded. Each row has 3 cells
    // and an empty fourth one.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], (FilaTabla{"1", "2", "3", ""}));
    EXPECT_EQ(f[2], FilaTabla(4, ""));
    TTabla r({"a", "b", "c"}, {10, 10, 10});
    DecodificarTabla(f, r);
    // Counts the heading: the closing row of the encoding is dropped, so 1 + 2 = 3.
    EXPECT_EQ(r.NumFilas(), 3);
    EXPECT_EQ(r.Celda(2, 2), "6");
    // What decodes and encodes back unchanged (the open document then counts as unchanged).
    EXPECT_TRUE(TablaReversible(f, 3));
    // Each variant breaks one rule of the encoding: a row of the wrong width, text in the closing
    // row, text in the extra column. Decoding would lose these, so such a document must not pass
    // as unchanged.
    FilasTabla otra = f;
    otra[0].push_back("");
    EXPECT_FALSE(TablaReversible(otra, 3));
    otra = f;
    otra.back()[1] = "x";
    EXPECT_FALSE(TablaReversible(otra, 3));
    otra = f;
    otra[1][3] = "x";
    EXPECT_FALSE(TablaReversible(otra, 3));
    // The closing row alone, with no data row before it, does not count as reversible either.
    EXPECT_FALSE(TablaReversible({FilaTabla(4, "")}, 3));
    TTabla movida({"a", "b", "c"}, {10, 10, 10});
    // Decodes from a temporary copy that may be moved from, keeping f intact for the comparison.
    DecodificarTabla(FilasTabla(f), movida);
    EXPECT_EQ(CodificarTabla(movida), f);
}

TEST(Justificacion, GuardarBorraLosAdjuntosSobrantes) {
    test::CarpetaTemporal dir;
    TJustificacion j = Nueva("IND12-0001.xml");
    const auto fichero = dir / "prova.zef";
    // The attachments folder sits beside the document and has its name without the extension.
    const auto carpeta = dir / "prova";
    std::filesystem::create_directory(carpeta);
    for (auto n : {"memoria.pdf", "antiga.pdf", "altre.txt"})
        test::EscribirTodo(carpeta / n, "x");
    j.PonerCampo("ruta", "memoria.pdf");
    j.GuardarSolicitud(fichero);
    // Saving empties the folder of whatever the document does not refer to, whatever its
    // extension: altre.txt goes as well as antiga.pdf.
    EXPECT_EQ(test::ListarCarpeta(carpeta), "memoria.pdf;");
    // Detached: the next save removes the last file too; the document is still saved.
    j.PonerCampo("ruta", "");
    j.GuardarSolicitud(fichero);
    EXPECT_EQ(test::ListarCarpeta(carpeta), "");
    EXPECT_EQ(TSolicitud::Cargar(fichero).Campo("ruta"), "");
}

// Every kind of edit a window or command makes is a change that the close check sees, and
// saving makes the justification unchanged again; writing a value over with itself is none.
TEST(Justificacion, CadaEdicionEsUnCambioHastaGuardar) {
    test::CarpetaTemporal dir;
    const auto fichero = dir / "prova.zef";
    Nueva("COOP12-0004.xml").GuardarSolicitud(fichero);
    const auto linea = [](TJustificacion& j) -> TLineaGasto& { return j.Lineas()[0]; };
    // Each entry has a name for the failure messages and one edit. A new kind of edit belongs
    // here, so that the close check is proved to notice it.
    const std::vector<std::pair<std::string, std::function<void(TJustificacion&)>>> ediciones = {
        {"camp", [](TJustificacion& j) { j.PonerCampo("solmunif", "Lleida"); }},
        {"casella", [](TJustificacion& j) { j.Marcar("sol6", true); }},
        {"graella de participants",
         [](TJustificacion& j) { j.Participantes().FijarCelda(2, cpaEstado, "VALIDADA"); }},
        {"altres ajuts del projecte",
         [](TJustificacion& j) {
             AnadirFila(j.AjutsProyecto(), {"Ajut", "Ens"});
         }},
        {"altres ajuts del participant",
         [](TJustificacion& j) {
             AnadirFila(j.AjutsParticipante(), {"Ajut", "Ens"});
         }},
        {"factura afegida",
         [&](TJustificacion& j) {
             AnadirALista(linea(j), ListaGasto::Facturas, Factura("", "F1", "10,00"));
         }},
        {"nòmina afegida",
         [&](TJustificacion& j) {
             AnadirALista(linea(j), ListaGasto::Nominas,
                          {"12345678Z", "Nom", "2011", "1", "1", "0", "0", "10", "2", "0,10",
                           "5,00", "", "", "0,00", ""});
         }},
        {"país modificat",
         [](TJustificacion& j) {
             ModificarEnLista(j.Lineas()[1], ListaGasto::Paises, 1,
                              {"Alemanya", "1", "2", "2", "Actes"});
         }},
        {"cel·la d'una llista",
         [&](TJustificacion& j) { linea(j).facturas.FijarCelda(1, 1, "X"); }},
        {"increment d'ocupació", [&](TJustificacion& j) { linea(j).xml2Incocupacio = "3,00"; }},
        {"unitats presentades", [&](TJustificacion& j) { linea(j).xml2Unitatspresent = "4"; }},
        {"cost presentat", [&](TJustificacion& j) { linea(j).xmlCostPresentat = "5,00"; }},
        {"documentació", [&](TJustificacion& j) { linea(j).documentacio = "Actes"; }},
        {"capçalera", [](TJustificacion& j) { j.Documento().PonerCabecera("estado", "X"); }},
    };
    for (const auto& [nom, editar] : ediciones) {
        // Opened anew for each edit, so that no change can hide behind an earlier one.
        TJustificacion j = TJustificacion::Abrir("prova", fichero, false);
        const int actual = j.ParticipanteActual();
        ASSERT_TRUE(j.SinCambios()) << nom;
        ASSERT_TRUE(j.ParticipanteSinCambios(actual)) << nom;
        editar(j);
        // An edit may show at either level: one to an expense line in the participant shown, one
        // to a header in the document. It is missed only if both report no change.
        EXPECT_FALSE(j.ParticipanteSinCambios(actual) && j.SinCambios()) << nom;
        // The participant goes first, because saving the document writes the grid row as it
        // stands.
        ASSERT_TRUE(j.GuardarParticipant(actual, false)) << nom;
        EXPECT_TRUE(j.ParticipanteSinCambios(actual)) << nom;
        // Saved under another name, so the file that the next round opens keeps its original
        // content.
        j.GuardarSolicitud(dir / "copia.zef");
        EXPECT_TRUE(j.SinCambios()) << nom;
    }

    // Written over with the same values, saved participant texts included: no change.
    TJustificacion j = TJustificacion::Abrir("prova", fichero, false);
    j.PonerCampo("solmunif", j.Campo("solmunif"));
    j.Marcar("sol5", j.Marcada("sol5"));
    // Showing another participant and coming back must not count as an edit.
    j.CargarParticipante(2);
    j.CargarParticipante(1);
    ASSERT_TRUE(j.GuardarParticipant(1, false));
    EXPECT_TRUE(j.ParticipanteSinCambios(1));
    EXPECT_TRUE(j.SinCambios());
    // A row other than the one shown cannot be stored: never "unchanged".
    EXPECT_FALSE(j.ParticipanteSinCambios(2));
}

// Adding rows one by one keeps running totals: they must stay the sums of the whole list,
// also when a cell was changed behind the list's back in between.
TEST(LineaGasto, TotalesAlAnadirSonLosDeTodaLaLista) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    TLineaGasto& l = j.Lineas()[0];
    // Amounts such as 0,10 and 0,20 have no exact binary form, and two need a thousands dot:
    // running totals that drift or misread a separator would differ from the full sum.
    const char* importes[] = {"0,10", "0,20", "1.234,57", "0,30", "99.999,99", "0,01"};
    // Recomputes each total and the row heights from the whole lists and compares them with the
    // values kept in the line.
    const auto comprobar = [&](int paso) {
        const std::pair<const std::string*, int> totales[] = {
            {&l.t_importbase, cfBase},       {&l.t_importimp, cfImputado},
            {&l.t_importiva, cfIva},         {&l.t_importdezere, cfImputadoIva},
            {&l.t_importpres, cfPresentado},
        };
        for (const auto& [total, columna] : totales)
            EXPECT_EQ(*total, SumarColumnaImporte(l.facturas, columna)) << paso;
        EXPECT_EQ(l.t_costpresentat, SumarColumnaImporte(l.nominas, cnCosteTotal)) << paso;
        EXPECT_EQ(l.facturas.Alturas(), CalcularAlturasFilas(l.facturas)) << paso;
    };
    for (int i = 0; i < 60; ++i) {
        auto f = Factura("", "F" + std::to_string(i), importes[i % 6]);
        // The detail grows by one character each round, so the row heights have to change along
        // the way.
        f[5] = std::string(static_cast<std::size_t>(i), 'x') + " detall llarg";
        ASSERT_TRUE(AnadirALista(l, ListaGasto::Facturas, f));
        // Rounds 0, 7, 14 and so on also add a payroll row, mixing both lists in one line.
        if (i % 7 == 0) {
            ASSERT_TRUE(AnadirALista(l, ListaGasto::Nominas,
                                     {"12345678Z", "Nom", "2011", "1", "1", "0", "0", "10", "2",
                                      "0,10", importes[i % 6], "", "", "0,00", ""}));
        }
        comprobar(i);
        // Comes after this round's check: the addition of round 21 must notice that the kept
        // totals no longer match the cells and sum them again.
        if (i == 20) // a cell written directly, as an import or an undo could
            l.facturas.FijarCelda(3, cfPresentado, "7,77");
        if (i == 30)
            EliminarDeLista(l, ListaGasto::Facturas, 2);
        // A narrower column changes how the text wraps, so the heights kept for earlier rows are
        // stale when the next one is added.
        if (i == 40)
            l.facturas.FijarAncho(cfDetalle, 40);
    }
}

// Saving writes the tree once and the grids from their cells in place, and the participants'
// texts go through faster codecs: the document must stay the bytes it was, pinned by SHA-256.
TEST(Justificacion, DocumentoGuardadoIgualQueAntes) {
    test::CarpetaTemporal dir;
    TJustificacion j = Nueva("COOP12-0004.xml");
    // Markup characters, accents and the euro sign go through the escaping and the participant
    // text codec.
    for (int f = 0; f < 4; ++f)
        AnadirALista(j.Lineas()[0], ListaGasto::Facturas,
                     Factura("", "F<" + std::to_string(f) + "& «Ç» €", "12,34"));
    ASSERT_TRUE(j.GuardarParticipant(1));
    j.PonerCampo("solmunif", "Girona & <Salt> ·");
    // Fixed by hand, so the hash cannot depend on when the test runs.
    j.Documento().PonerCabecera("creacion", "2027-01-04T12:00:00Z-0123456789abcdef");
    const std::string huella = TCrypto::HuellaSHA256(j.XmlActual());
    j.GuardarSolicitud(dir / "prova.zef");
    // Decrypts the file just saved, so the second hash covers what is really on disk and not only
    // the text in memory.
    const std::string guardado =
        TCrypto(ClaveCifrado()).DescifrarFicheroAMemoria(dir / "prova.zef");
    // Prints both hashes before they are compared, to read the new values when the format is
    // changed on purpose.
    if (std::getenv("VINTARA_MOSTRAR_HUELLAS"))
        std::printf("huella %s %s\n", huella.c_str(), TCrypto::HuellaSHA256(guardado).c_str());
    // The cover's totals are saved as the window shows them (four invoices of 12,34).
    EXPECT_EQ(j.Campo("solimport"), "49,36");
    EXPECT_EQ(j.Campo("solinvpre"), "0,00");
    // The text in memory and the saved one share this hash, so they must also equal each other.
    // Any change to the serialisation, even of a single byte, fails here.
    EXPECT_EQ(huella, "703B98FF83ED0214A3D9EFE2F3B4C275AF0C414BEAA3B01DDA81893F03AFDF7E");
    EXPECT_EQ(TCrypto::HuellaSHA256(guardado),
              "703B98FF83ED0214A3D9EFE2F3B4C275AF0C414BEAA3B01DDA81893F03AFDF7E");
}

// The other aids a participant's kept text holds are known from its loading or storing, and
// read anew once its text was replaced behind the model's back.
TEST(Justificacion, AjutsGuardadosSiguenAlTexto) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    j.CargarParticipante(2);
    j.Marcar("a_sol2", true);
    // Overwrites row 1, which the grid already has, instead of adding a row.
    ModificarFila(j.AjutsParticipante(), 1,
                  {"ACC1Ó", "E-1", "Projecte", "01/01/2011", "1.000,00", "", "", "", "", "", ""});
    ASSERT_TRUE(j.GuardarParticipant(2));
    EXPECT_EQ(j.AjutsGuardados(2), 1);
    EXPECT_EQ(j.AjutsGuardados(3), 0);
    const std::string ambAjut = Col(j, 2, cpaJustificacion);
    // Replaces the text of participant 2 without going through the model: a count remembered from
    // the storing above would still say 1.
    j.Participantes().FijarCelda(2, cpaJustificacion, Col(j, 3, cpaJustificacion));
    EXPECT_EQ(j.AjutsGuardados(2), 0);
    // The text with the aid now sits in row 3, so the count must follow the text and not the
    // participant.
    j.Participantes().FijarCelda(3, cpaJustificacion, ambAjut);
    EXPECT_EQ(j.AjutsGuardados(3), 1);
    j.CargarParticipante(3);
    EXPECT_EQ(j.AjutsGuardados(3), 1);
    // Loading the row confirms that the aid counted is the one entered for participant 2.
    EXPECT_EQ(j.AjutsParticipante().Celda(1, 0), "ACC1Ó");
}

// The justification read with its grid straight into cells is the one read through the
// tree: every project of the fixtures, saved with expenses and opened both ways.
TEST(Justificacion, LeidaEnCeldasComoPorElArbol) {
    // Counts the projects really compared, for the check at the end.
    int comparadas = 0;
    for (const auto& entrada :
         std::filesystem::directory_iterator(test::Fixtures() / "proyectos")) {
        if (entrada.path().extension() != ".xml")
            continue;
        const std::string nombre = entrada.path().filename().string();
        // Optional, because it is built inside the try block and used after it.
        std::optional<TJustificacion> j;
        try {
            j.emplace(Nueva(nombre));
        } catch (const ErrorVintara&) {
            continue; // the fixtures of projects that cannot be justified
        }
        // Characters that need escaping must come out the same from both readers.
        j->PonerCampo("solemp", "Fusteria & Fills <Sant Martí>, S.L.");
        // Each participant is loaded, given two invoices per line and stored before the next is
        // loaded, since the model holds the lines of one at a time. One without lines just goes
        // through.
        for (int p = 1; p <= j->NumParticipantes(); ++p) {
            j->CargarParticipante(p);
            for (auto& l : j->Lineas())
                AnadirFilasALista(l, ListaGasto::Facturas,
                                  {Factura("", "F1 & <2>", "100,00"), Factura("", "F2", "2,50")});
            ASSERT_TRUE(j->GuardarParticipant(p, false)) << nombre;
        }
        test::CarpetaTemporal dir;
        const auto f = dir / "doc.zef";
        j->GuardarSolicitud(f);

        // This overload receives the document already read as a tree, and the next one the path,
        // which lets the grid be read straight into cells. Both read the same file.
        TJustificacion arbol = TJustificacion::Abrir("prova", TSolicitud::Cargar(f), false);
        TJustificacion celdas = TJustificacion::Abrir("prova", f, false);
        const TTabla& a = arbol.Participantes();
        const TTabla& c = celdas.Participantes();
        ASSERT_EQ(c.NumFilas(), a.NumFilas()) << nombre;
        ASSERT_EQ(c.NumColumnas(), a.NumColumnas()) << nombre;
        // Starts at 0 to compare the heading row as well.
        for (int fila = 0; fila < a.NumFilas(); ++fila)
            for (int col = 0; col < a.NumColumnas(); ++col)
                EXPECT_EQ(c.Celda(fila, col), a.Celda(fila, col)) << nombre << fila << col;
        // Equal cells are not enough: both must also write the same XML, or saving would depend on
        // how the document was opened.
        EXPECT_EQ(celdas.XmlActual(), arbol.XmlActual()) << nombre;
        EXPECT_EQ(celdas.Documento().Serializar(), arbol.Documento().Serializar()) << nombre;
        EXPECT_TRUE(celdas.SinCambios()) << nombre;
        EXPECT_EQ(celdas.SinCambios(), arbol.SinCambios()) << nombre;
        EXPECT_EQ(celdas.Campo("solemp"), "Fusteria & Fills <Sant Martí>, S.L.") << nombre;
        ASSERT_EQ(celdas.Lineas().size(), arbol.Lineas().size()) << nombre;
        for (std::size_t i = 0; i < arbol.Lineas().size(); ++i)
            EXPECT_EQ(CodificarTabla(celdas.Lineas()[i].facturas),
                      CodificarTabla(arbol.Lineas()[i].facturas))
                << nombre << i;
        ++comparadas;
    }
    // Without this the test would pass if the folder were empty or every project were skipped.
    EXPECT_GE(comparadas, 4); // the four projects of proyectos.txt that can be justified
}
