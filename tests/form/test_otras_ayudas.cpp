#include <gtest/gtest.h>

#include "Soporte.h"
#include "form/Justificacion.h"
#include "form/OtrasAyudas.h"
#include "form/TablasJustificacion.h"
#include "model/NormalizarProyecto.h"

using namespace vintara;

namespace {

TValoresAyuda Ajut(const std::string& organisme, const std::string& cost = "1.000,00") {
    return {organisme, "EXP-1", "Títol", "01/02/2011", cost, "", "", "", "", "", ""};
}

std::string Buit(const std::string& nom) {
    return "El camp \"" + nom +
           " del full adjunt de la declaració d'ajuts per a les mateixes despeses\" no pot "
           "estar buit";
}

TJustificacion Nueva(const std::string& fixture) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), false);
}

} // namespace

TEST(OtrasAyudas, ComprovacionsDAcceptacioEnOrdre) {
    struct Cas {
        std::vector<std::pair<int, std::string>> canvis;
        std::string camp, missatge;
    } casos[] = {
        {{{caOrganisme, ""}, {caTitol, ""}}, "organisme", Buit("organisme atorgant")},
        {{{caTitol, ""}, {caDataSol, ""}}, "titol", Buit("títol del projecte")},
        {{{caDataSol, ""}}, "datasol", Buit("data sol·licitud")},
        {{{caCostPrev, ""}}, "costprev", Buit("cost previst")},
        {{{caExpedient, ""}, {caObservacions, ""}}, "", ""}, // not mandatory
        // A concession date asks for the granted amounts, in order.
        {{{caDataCon, "02/03/2011"}}, "costatorgat", Buit("cost subvencionable atorgat")},
        {{{caDataCon, "02/03/2011"}, {caCostAtorgat, "1,00"}},
         "import",
         Buit("import subvenció atorgat")},
        {{{caDataCon, "02/03/2011"}, {caCostAtorgat, "1,00"}, {caImport, "1,00"}},
         "costcredit",
         Buit("cost crèdit atorgat")},
        {{{caDataCon, "02/03/2011"},
          {caCostAtorgat, "1,00"},
          {caImport, "1,00"},
          {caCostCredit, "0,00"}},
         "importcredit",
         Buit("import crèdit atorgat")},
    };
    for (const Cas& c : casos) {
        TValoresAyuda v = Ajut("ACCIÓ");
        for (const auto& [col, val] : c.canvis)
            v[static_cast<std::size_t>(col)] = val;
        const auto r = ComprobarAyuda(v);
        if (c.camp.empty()) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.camp;
        EXPECT_EQ(r->campo, c.camp);
        EXPECT_EQ(r->mensaje, c.missatge);
    }
}

TEST(OtrasAyudas, AfegirEliminarEditar) {
    TTabla t = NuevaTablaAjuts();
    // Add and cancel at once: unchanged.
    TDialogoAyuda::Afegir(t).Cerrar();
    EXPECT_EQ(t.NumFilas(), 2);
    EXPECT_TRUE(t.SinDatos());

    // Two aids in one opening, then cancel: exactly two data rows.
    TDialogoAyuda d = TDialogoAyuda::Afegir(t);
    EXPECT_EQ(d.TituloAceptar(), "&Afegir");
    EXPECT_TRUE(d.Aceptar(Ajut("")).has_value()); // refused: nothing stored
    EXPECT_TRUE(t.SinDatos());
    EXPECT_FALSE(d.Aceptar(Ajut("A", "1.000,00")));
    EXPECT_TRUE(d.Abierto());
    EXPECT_EQ(d.Valores()[caOrganisme], ""); // fields emptied for the next aid
    EXPECT_FALSE(d.Aceptar(Ajut("B", "250,50")));
    d.Cerrar();
    ASSERT_EQ(t.NumFilas(), 3);
    EXPECT_EQ(t.Celda(1, caOrganisme), "A");
    EXPECT_EQ(t.Celda(2, caOrganisme), "B");
    EXPECT_EQ(TotalesAjuts(t)[0], "1.250,50");

    // A third aid is added after them; cancel leaves no empty row.
    TDialogoAyuda e = TDialogoAyuda::Afegir(t);
    EXPECT_EQ(e.FilaActual(), 3);
    e.Cerrar();
    EXPECT_EQ(t.NumFilas(), 3);

    // Editing writes the same row and closes.
    EXPECT_FALSE(TDialogoAyuda::Editar(t, 0).has_value());
    auto ed = TDialogoAyuda::Editar(t, 2);
    ASSERT_TRUE(ed.has_value());
    EXPECT_EQ(ed->TituloAceptar(), "Modificar");
    EXPECT_EQ(ed->Valores()[caOrganisme], "B");
    EXPECT_FALSE(ed->Aceptar(Ajut("C", "10,00")));
    EXPECT_FALSE(ed->Abierto());
    ed->Cerrar();
    EXPECT_EQ(t.NumFilas(), 3);
    EXPECT_EQ(t.Celda(2, caOrganisme), "C");

    // Removing: rows move up; the only filled row is emptied.
    EliminarAyuda(t, 1);
    ASSERT_EQ(t.NumFilas(), 2);
    EXPECT_EQ(t.Celda(1, caOrganisme), "C");
    EliminarAyuda(t, 1);
    EXPECT_EQ(t.NumFilas(), 2);
    EXPECT_TRUE(t.SinDatos());
    EXPECT_EQ(TotalesAjuts(t)[0], "0,00");
}

TEST(OtrasAyudas, CampsDImportIData) {
    const auto carpeta = test::Recursos();
    struct Cas {
        std::string entrada;
        int longitud;
        std::string sortida;
        std::size_t missatges;
    } casos[] = {
        {"", 15, "", 0},
        {"1234,5", 15, "1.234,50", 0},
        {"abc", 15, "", 2}, // unreadable: the amount message and the length one
        {"123456789012", 13, "", 1},
    };
    for (const Cas& c : casos) {
        const TSalidaCampo s = SalirImporteAyuda(c.entrada, c.longitud, carpeta);
        EXPECT_EQ(s.texto, c.sortida) << c.entrada;
        EXPECT_EQ(s.mensajes.size(), c.missatges) << c.entrada;
    }
    EXPECT_EQ(SalirFechaAyuda("1-2-2011", carpeta).texto, "01/02/2011");
    const TSalidaCampo f = SalirFechaAyuda("32/13/2011", carpeta);
    EXPECT_EQ(f.texto, "");
    ASSERT_EQ(f.mensajes.size(), 1u);
}

TEST(OtrasAyudas, PreguntesDeLesDeclaracions) {
    TJustificacion j = Nueva("IND12-0001.xml");
    ASSERT_FALSE(j.PaginaVisible("pagina6p"));
    // Checking sol2 shows the page and opens its help the first time.
    j.Marcar("sol2", true);
    TEfectoDeclaracion e = ClicDeclaracion(j, "sol2", false, true);
    EXPECT_EQ(e.ayuda, 36);
    EXPECT_FALSE(e.preguntar);
    EXPECT_TRUE(j.PaginaVisible("pagina6p"));
    ModificarFila(j.AjutsParticipante(), 1,
                  {"A", "", "T", "01/01/2011", "5,00", "", "", "", "", "", ""});

    // Unchecking it asks; No checks it again and keeps the table.
    j.Marcar("sol1", true);
    e = ClicDeclaracion(j, "sol1", false, true);
    ASSERT_TRUE(e.preguntar);
    ResponderDeclaracion(j, "sol1", false);
    EXPECT_TRUE(j.Marcada("sol2"));
    EXPECT_FALSE(j.Marcada("sol1"));
    EXPECT_EQ(j.AjutsParticipante().Celda(1, caOrganisme), "A");

    // Yes hides the page and empties the table.
    j.Marcar("sol1", true);
    ASSERT_TRUE(ClicDeclaracion(j, "sol1", false, true).preguntar);
    ResponderDeclaracion(j, "sol1", true);
    EXPECT_FALSE(j.PaginaVisible("pagina6p"));
    EXPECT_TRUE(j.AjutsParticipante().SinDatos());
    EXPECT_EQ(j.Campo("a_mem2_5_11_4"), "0,00");

    // While a participant loads, a_sol2 unchecked hides and empties without asking.
    j.MostrarAjutsParticipante(true);
    ModificarFila(j.AjutsParticipante(), 1,
                  {"A", "", "T", "01/01/2011", "5,00", "", "", "", "", "", ""});
    e = ClicDeclaracion(j, "a_sol1", true, false);
    EXPECT_FALSE(e.preguntar);
    EXPECT_FALSE(j.PaginaVisible("pagina6p"));
    EXPECT_TRUE(j.AjutsParticipante().SinDatos());
    // a_sol2 opens its help only when it holds the focus.
    j.Marcar("a_sol2", true);
    EXPECT_EQ(ClicDeclaracion(j, "a_sol2", false, false).ayuda, 0);
}
