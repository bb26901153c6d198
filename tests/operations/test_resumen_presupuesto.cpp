// The budget overview against the model: approved and presented cost per line, difference,
// standing and totals; the participant shown read from its lines as they stand, the others
// from their kept texts; unreadable figures; cents.
#include <gtest/gtest.h>

#include <functional>

#include "Soporte.h"
#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "form/TablasJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/TextoParticipante.h"
#include "operations/ResumenPresupuesto.h"
#include "storage/Utilidades/Textos.h"
#include "storage/Xml.h"

using namespace vintara;

namespace {

using S = SituacionPresupuesto;

// The project has three participants. A new justification already shows the first one, the
// applicant, so its lines can be edited without loading it.
TJustificacion Nueva() {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / "RES14-0005.xml"));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), false);
}

// Builds an invoice row in column order. The amount is repeated in three columns so that the whole
// of it counts as presented. The country comes first and stays empty for lines that are not split
// by country.
std::vector<std::string> Factura(const std::string& pais, const std::string& num,
                                 const std::string& presentado) {
    return {pais,       num,        "B1",   "Prov", "01/02/2012", "detall",
            presentado, presentado, "0,00", "0,00", presentado,   "02/02/2012",
            "SI",       "",         "0,00", "NO"};
}

// Builds a payroll row in column order, where the cost is the eleventh text. The other figures are
// fixed, and the tests expect just the cost to reach the overview.
std::vector<std::string> Nomina(const std::string& dni, const std::string& cost) {
    return {dni, "Nom", "2012", "1", "1", "0", "0", "10", "2", "0,10", cost, "", "", "0,00", ""};
}

// One row of the overview as it is shown.
struct Fila {
    std::string partida, aprobado, presentado, diferencia;
    S situacion;
};

// Turns the cents into the text a user reads, so the expected tables also check rounding,
// separators and the "il·legible" mark.
Fila Mostrada(const std::string& partida, const TCifrasPresupuesto& c) {
    return {partida, TextoCentimos(c.aprobado), TextoCentimos(c.presentado),
            TextoCentimos(c.Diferencia()), c.Situacion()};
}

// The size check returns from this helper before a missing line could be indexed, but the calling
// test goes on. ASSERT macros need a function returning void, as this one does.
void EsperarFilas(const TParticipanteResumen& p, const std::vector<Fila>& esperadas) {
    ASSERT_EQ(p.lineas.size(), esperadas.size()) << p.codigo;
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        const auto& l = p.lineas[i];
        const Fila f = Mostrada(l.categoria + " / " + l.concepte, l.cifras);
        const Fila& e = esperadas[i];
        EXPECT_EQ(f.partida, e.partida) << p.codigo << " " << i;
        EXPECT_EQ(f.aprobado, e.aprobado) << e.partida;
        EXPECT_EQ(f.presentado, e.presentado) << e.partida;
        EXPECT_EQ(f.diferencia, e.diferencia) << e.partida;
        EXPECT_EQ(f.situacion, e.situacion) << e.partida;
    }
}

// The applicant's lines edited as a user would, without saving the participant.
void PresentarSolicitante(TJustificacion& j) {
    // A reference to the live lines, so the edits below change the justification itself. Nothing
    // here calls GuardarParticipant, and the tests rely on that.
    auto& l = j.Lineas();
    ASSERT_EQ(l.size(), 4u);
    l[0].xmlCostPresentat = "100,00"; // Generals / Indirectes: no detail, typed directly
    // With the next invoice this makes 600,10 + 400,20 = 1.000,30, which is 0,30 over the 1.000,00
    // approved.
    ASSERT_TRUE(AnadirALista(l[1], ListaGasto::Facturas, Factura("", "F1", "600,10")));
    ASSERT_TRUE(AnadirALista(l[1], ListaGasto::Facturas, Factura("", "F2", "400,20")));
    // 0,10 + 0,20 is a hair above 0,30 in floating point: still exactly the approval.
    ASSERT_TRUE(AnadirALista(l[2], ListaGasto::Nominas, Nomina("12345678Z", "0,10")));
    ASSERT_TRUE(AnadirALista(l[2], ListaGasto::Nominas, Nomina("00000000T", "0,20")));
}

// The index counts from 0, while rows and loaded participants count from 1, so Part(r, 2) is
// participant 3. An index out of range throws and fails the test. The reference is valid while r
// lives.
const TParticipanteResumen& Part(const TResumenPresupuesto& r, int i) {
    return r.participantes.at(static_cast<std::size_t>(i));
}

} // namespace

TEST(ResumenPresupuesto, LineasYTotalesDelParticipanteMostrado) {
    TJustificacion j = Nueva();
    PresentarSolicitante(j);
    const TResumenPresupuesto r = ResumirPresupuesto(j);
    ASSERT_EQ(r.participantes.size(), 3u);
    const auto& p1 = Part(r, 0);
    EXPECT_EQ(p1.codigo, "R0001");
    EXPECT_EQ(p1.nombre, "Mobles Riba, S.L.");
    EsperarFilas(p1, {
                         // approved 250.555 rounds half up to 250,56 before anything else
                         {"Generals / Indirectes", "250,56", "100,00", "-150,56", S::PerSota},
                         {"Inversions / Equips", "1.000,00", "1.000,30", "0,30", S::PerSobre},
                         {"Personal / Tècnics", "0,30", "0,30", "0,00", S::Igual},
                         // a line with nothing presented yet is under its approval
                         {"Serveis / Assessoria", "500,00", "0,00", "-500,00", S::PerSota},
                     });
    // The total is the sum of the lines as shown, cent for cent.
    EXPECT_EQ(Mostrada("", p1.total).aprobado, "1.750,86");
    // Presented: 100,00 + 1.000,30 + 0,30 + 0,00 = 1.100,60. Less the 1.750,86 approved, that
    // gives the -650,26 below.
    EXPECT_EQ(Mostrada("", p1.total).presentado, "1.100,60");
    EXPECT_EQ(Mostrada("", p1.total).diferencia, "-650,26");
    // 100,00 of 250,56 is 39,9 %, shown as 40. The next line is 100,03 %, shown as 100 although
    // its standing is over the approval.
    EXPECT_EQ(p1.lineas[0].cifras.Porcentaje(), 40);
    EXPECT_EQ(p1.lineas[1].cifras.Porcentaje(), 100);
    EXPECT_EQ(p1.lineas[3].cifras.Porcentaje(), 0);

    // A participant without budget lines: no lines, totals of zero.
    const auto& p2 = Part(r, 1);
    // An empty list of lines has two meanings, and legible tells them apart: here the participant
    // simply has no budget lines, while damaged data also gives no lines but sets it to false.
    EXPECT_TRUE(p2.legible);
    EXPECT_TRUE(p2.lineas.empty());
    EXPECT_EQ(p2.total.aprobado, 0);
    EXPECT_EQ(p2.total.presentado, 0);
    EXPECT_EQ(p2.total.Situacion(), S::Igual);

    // The others come from their kept texts (all zero in a new justification).
    EsperarFilas(Part(r, 2), {
                                 {"Viatges / Dietes", "0,00", "0,00", "0,00", S::Igual},
                                 {"Viatges / Fires", "300,00", "0,00", "-300,00", S::PerSota},
                                 {"Viatges / Hotels", "200,00", "0,00", "-200,00", S::PerSota},
                             });
    // The applicant's 1.750,86 plus 0,00 + 300,00 + 200,00 from the third participant. The
    // presented total below is the applicant's alone.
    EXPECT_EQ(r.total.aprobado, 175086 + 50000);
    EXPECT_EQ(r.total.presentado, 110060);

    // The kept text was not touched: the figures were the lines' own.
    EXPECT_EQ(TextoPlanoParticipante(j.Participantes().Celda(1, cpaJustificacion)).find("1.000,30"),
              std::string::npos);
}

TEST(ResumenPresupuesto, ParticipanteGuardadoYNoMostradoSaleDeSusTextos) {
    TJustificacion j = Nueva();
    // Replaces the lines being edited with those of participant 3, whose three lines are then
    // filled through l.
    j.CargarParticipante(3);
    auto& l = j.Lineas();
    ASSERT_EQ(l.size(), 3u);
    // Dietes: approved at 0,00, so any cost presented on it is over.
    ASSERT_TRUE(AnadirALista(l[0], ListaGasto::Facturas, Factura("", "D1", "10,00")));
    // Fires, by country: one entry per country, both counted.
    ASSERT_TRUE(AnadirALista(l[1], ListaGasto::Facturas, Factura("França", "F1", "100,00")));
    // Together with the invoice for França this makes 150,00 on the same line, half of the 300,00
    // approved.
    ASSERT_TRUE(AnadirALista(l[1], ListaGasto::Facturas, Factura("Itàlia", "F2", "50,00")));
    // Saving has to come before the applicant is loaded again. Once participant 3 is no longer
    // shown, the overview reads it from its stored texts, and these receive the new invoices here.
    ASSERT_TRUE(j.GuardarParticipant(3));
    j.CargarParticipante(1);
    PresentarSolicitante(j);

    const TResumenPresupuesto r = ResumirPresupuesto(j);
    const auto& p3 = Part(r, 2);
    EsperarFilas(p3, {
                         {"Viatges / Dietes", "0,00", "10,00", "10,00", S::PerSobre},
                         {"Viatges / Fires", "300,00", "150,00", "-150,00", S::PerSota},
                         {"Viatges / Hotels", "200,00", "0,00", "-200,00", S::PerSota},
                     });
    EXPECT_EQ(p3.lineas[0].cifras.Porcentaje(), std::nullopt); // nothing approved to divide by
    EXPECT_EQ(p3.lineas[1].cifras.Porcentaje(), 50);
    // 10,00 + 150,00 + 0,00 = 160,00. Added to the applicant's 1.100,60, it gives the project's
    // 1.260,60 below.
    EXPECT_EQ(Mostrada("", p3.total).presentado, "160,00");
    EXPECT_EQ(Mostrada("", r.total).aprobado, "2.250,86");
    EXPECT_EQ(Mostrada("", r.total).presentado, "1.260,60");
    // One line over its approval does not decide the total: 1.260,60 against 2.250,86 is still
    // under.
    EXPECT_EQ(r.total.Situacion(), S::PerSota);
}

TEST(ResumenPresupuesto, CifrasIlegiblesNoEntranEnLosTotales) {
    // Each case damages one kept text; the figures it holds show as unreadable, and so does
    // every total they would have entered; the rest stays as it was.
    struct Caso {
        const char* nombre;
        std::function<void(TJustificacion&)> danar;
        std::vector<Fila> lineas3;
        // Whether a total is expected to have a value, or legible to be true. The digit is the
        // participant's number, and the last two flags are for the whole project.
        bool aprobado3, presentado3, legible2, aprobadoProyecto, presentadoProyecto;
    };
    // Decodes a stored text, drops its XML declaration, replaces the fragment wherever it occurs
    // and encodes the result again. The row counts from 1.
    const auto reescribir = [](TJustificacion& j, int fila, int columna, const std::string& de,
                               const std::string& a) {
        const std::string texto = TextoPlanoParticipante(j.Participantes().Celda(fila, columna));
        const std::string marcado(*SinDeclaracion(texto));
        // Without this check, a fragment missing from the fixture would leave the text undamaged
        // and the case would test nothing.
        ASSERT_NE(marcado.find(de), std::string::npos) << de;
        j.Participantes().FijarCelda(fila, columna,
                                     CodificarMarcadoParticipante(ReemplazarTodo(marcado, de, a)));
    };
    // Approved costs are read from cpaFormulario and presented ones from cpaJustificacion, so
    // damaging one column leaves the other's totals readable. In the third case participant 2
    // cannot be read at all, so both project totals are lost while participant 3 keeps its
    // figures.
    const std::vector<Caso> casos = {
        {"presentat il·legible",
         [&](TJustificacion& j) {
             // The fragment occurs in all three lines, so one replacement makes each presented
             // cost unreadable.
             reescribir(j, 3, cpaJustificacion, "<costpresentat>0,00</costpresentat>",
                        "<costpresentat>deu euros</costpresentat>");
         },
         {{"Viatges / Dietes", "0,00", "il·legible", "il·legible", S::Ilegible},
          {"Viatges / Fires", "300,00", "il·legible", "il·legible", S::Ilegible},
          {"Viatges / Hotels", "200,00", "il·legible", "il·legible", S::Ilegible}},
         true,
         false,
         true,
         true,
         false},
        {"aprovat il·legible",
         [&](TJustificacion& j) {
             // The new text has two letters O in place of the zeros. It must count as unreadable,
             // not be read as 2, and it affects just the Hotels line.
             reescribir(j, 3, cpaFormulario, "<costsubven>200</costsubven>",
                        "<costsubven>2OO</costsubven>");
         },
         {{"Viatges / Dietes", "0,00", "0,00", "0,00", S::Igual},
          {"Viatges / Fires", "300,00", "0,00", "-300,00", S::PerSota},
          {"Viatges / Hotels", "il·legible", "0,00", "il·legible", S::Ilegible}},
         false,
         true,
         true,
         false,
         true},
        {"dades del projecte il·legibles",
         [](TJustificacion& j) { j.Participantes().FijarCelda(2, cpaFormulario, "%%%malmès%%%"); },
         {{"Viatges / Dietes", "0,00", "0,00", "0,00", S::Igual},
          {"Viatges / Fires", "300,00", "0,00", "-300,00", S::PerSota},
          {"Viatges / Hotels", "200,00", "0,00", "-200,00", S::PerSota}},
         true,
         true,
         false,
         false,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new justification for each case keeps one damage from carrying over into the next.
        TJustificacion j = Nueva();
        c.danar(j);
        const TResumenPresupuesto r = ResumirPresupuesto(j);
        EsperarFilas(Part(r, 2), c.lineas3);
        EXPECT_EQ(Part(r, 2).total.aprobado.has_value(), c.aprobado3);
        EXPECT_EQ(Part(r, 2).total.presentado.has_value(), c.presentado3);
        EXPECT_EQ(Part(r, 1).legible, c.legible2);
        if (!c.legible2) {
            EXPECT_TRUE(Part(r, 1).lineas.empty());
            // A total without values has the unreadable standing, unlike the empty but legible
            // participant above, whose zero totals are equal.
            EXPECT_EQ(Part(r, 1).total.Situacion(), S::Ilegible);
        }
        EXPECT_EQ(r.total.aprobado.has_value(), c.aprobadoProyecto);
        EXPECT_EQ(r.total.presentado.has_value(), c.presentadoProyecto);
        // The applicant is untouched by the others' damage.
        EXPECT_EQ(Part(r, 0).total.aprobado, 175086);
    }
}

TEST(ResumenPresupuesto, ReglasDeLasCifras) {
    struct Caso {
        Centimos aprobado, presentado, diferencia;
        S situacion;
        // Empty when either figure is unreadable, and also when the approved cost is zero, because
        // there is nothing to divide by.
        std::optional<int> porcentaje;
        const char* ejecucion;
    };
    // Standing comes from the exact cents and not from the rounded percentage: 99,99 of 100,00
    // shows as 100 % yet is under, and 100,01 shows the same 100 % with the mark for over. 127,50
    // of 100,00 rounds half up to 128. With nothing approved, the mark stands alone.
    const std::vector<Caso> casos = {
        {10000, 10000, 0, S::Igual, 100, "100 %"},
        {10000, 10001, 1, S::PerSobre, 100, "▲ 100 %"}, // one cent over is over
        {10000, 9999, -1, S::PerSota, 100, "100 %"},
        {30000, 10000, -20000, S::PerSota, 33, "33 %"},
        {30000, 20000, -10000, S::PerSota, 67, "67 %"}, // 66,67 % rounds to 67
        {10000, 12750, 2750, S::PerSobre, 128, "▲ 128 %"},
        {0, 0, 0, S::Igual, std::nullopt, ""},
        {0, 1, 1, S::PerSobre, std::nullopt, "▲"},
        {std::nullopt, 1, std::nullopt, S::Ilegible, std::nullopt, ""},
        {1, std::nullopt, std::nullopt, S::Ilegible, std::nullopt, ""},
    };
    for (const Caso& c : casos) {
        const TCifrasPresupuesto cifras{c.aprobado, c.presentado};
        SCOPED_TRACE(TextoCentimos(c.aprobado) + " / " + TextoCentimos(c.presentado));
        EXPECT_EQ(cifras.Diferencia(), c.diferencia);
        EXPECT_EQ(cifras.Situacion(), c.situacion);
        EXPECT_EQ(cifras.Porcentaje(), c.porcentaje);
        EXPECT_EQ(TextoEjecucion(cifras), c.ejecucion);
    }
    // The sign goes before the figure, a comma separates the cents and dots group the thousands.
    EXPECT_EQ(TextoCentimos(-15056), "-150,56");
    EXPECT_EQ(TextoCentimos(123456789), "1.234.567,89");
    EXPECT_EQ(TextoCentimos(std::nullopt), "il·legible");
}

TEST(ResumenPresupuesto, PaginaImpresaConLasMismasCifras) {
    TJustificacion j = Nueva();
    PresentarSolicitante(j);
    // Uses the same summary as the screen figures, so the page must repeat them: 1.000,30 and ▲
    // 100 % from Equips, and -650,26 from the applicant's total.
    const std::string h = HtmlResumenPresupuesto(ResumirPresupuesto(j), "RES14-0005");
    // The apostrophe is expected in escaped form, as the page is HTML. The last text belongs to
    // the second participant, which has no budget lines.
    for (const char* t : {"Resum del pressupost RES14-0005", "Mobles Riba, S.L.",
                          "Inversions / Equips", "1.000,30", "Per sobre de l&apos;aprovat",
                          "-650,26", "▲ 100 %", "Total projecte", "Sense partides pressupostàries"})
        EXPECT_NE(h.find(t), std::string::npos) << t;
}
