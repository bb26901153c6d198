/*
 * Checks which errors the validation of a justification reports, in what order, and which state it
 * leaves on the participants. A test builds a justification from a project fixture, usually
 * answers the cover page so that only its own change shows up, and runs the validation through one
 * helper that returns plain values. The error lists are mostly compared whole, so an extra,
 * missing or reordered error fails. States are read afterwards from the participants table, which
 * the validation itself writes, so they mean something only after a run.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "expenses/ColumnasGasto.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/TablasJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/TextoParticipante.h"

using namespace vintara;

namespace {

// The name "prova" given here turns up twice more: as the ending of the messages built by T, and
// as the subfolder where the attached file is put. Change the three together.
TJustificacion Nueva(const std::string& fixture, bool telematico = false) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), telematico);
}

// The cover page answered, so that only what a case changes is reported.
void OmplirPortada(TJustificacion& j) {
    j.Marcar("sol1", true);
    j.Marcar("sol7", true);
    if (!j.Marcada("sol5"))
        j.Marcar("sol5", true);
    j.Marcar("lopd", true);
    // Only the first element spells out std::pair. The element type is deduced from it and the
    // braced ones convert to it, so at least one must stay written in full.
    for (auto [c, val] : {std::pair{"solmunif", "Girona"},
                          {"soldiaf", "3"},
                          {"solmesf", "Gener "},
                          {"solanyof", "2012"}})
        j.PonerCampo(c, val);
}

// One reported error reduced to text. The control is the one the error points at, the container is
// the tab of an expense line, and fila is the participant's row; the last two are empty for cover
// page errors.
struct Error {
    std::string texto, control, contenedor, fila;
    bool operator==(const Error&) const = default;
};
// Lets googletest print readable errors when two lists differ. It finds the operator by the
// argument's namespace, so it must stay beside Error.
std::ostream& operator<<(std::ostream& o, const Error& e) {
    return o << e.texto << " @" << e.control << "/" << e.contenedor << "/" << e.fila;
}

struct Validacion {
    std::vector<Error> errores;
    bool aviso = false;
};

// The window state is worked out again from the justification on every call, so changes must be
// made before it. The justification is not const because the run updates participant states. The
// default folder is meant not to exist; a test with an attachment passes its own.
Validacion Validar(TJustificacion& j, const std::filesystem::path& carpeta = "/no/hi/es") {
    const TEstadoVentana v = EstadoAlAbrir(j, j.Telematico(), false);
    TListaErrores l;
    const auto r = ValidarSolicitud(j, v, carpeta, l);
    Validacion res{{}, r.avisoSinJustificar};
    for (const auto& e : l.Entradas())
        res.errores.push_back({e.texto, e.control, e.contenedor, e.fila});
    return res;
}

std::string T(const std::string& m) {
    return "[Error] " + m + " - Sol·licitud: prova";
}

// Lines are kept in the normalised project's order: found by their concept.
TLineaGasto& Linia(TJustificacion& j, const std::string& concepte) {
    // Searches only the lines of the participant loaded at that moment, and returns a reference
    // into them. Load the participant first, and look the line up again after anything that
    // reloads it.
    for (auto& l : j.Lineas())
        if (l.xmlConcepte == concepte)
            return l;
    throw std::runtime_error("no line " + concepte);
}

// Starts at 1 because row 0 holds the titles. A missing country throws, so a changed fixture stops
// the test instead of writing to a wrong row.
int FilaPais(const TLineaGasto& l, const std::string& pais) {
    for (int r = 1; r < l.paises.NumFilas(); ++r)
        if (l.paises.Celda(r, cpNombre) == pais)
            return r;
    throw std::runtime_error("no country " + pais);
}

std::string Estat(const TJustificacion& j, int fila) {
    return j.Participantes().Celda(fila, cpaEstado);
}

} // namespace

// Cover page errors come first and carry no row; the applicant's own privacy error follows with
// row 1. Month and year point at their buttons, not at the fields solmesf and solanyof.
TEST(ValidacionJustificacion, NovaSenseRespostesDonaElsErrorsDeLaPortadaIElDelSolLicitant) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    const Validacion v = Validar(j);
    EXPECT_EQ(
        v.errores,
        (std::vector<Error>{
            {T("El camp \"declaració de les variacions de les altres ajudes\" no pot estar "
               "buit."),
             "sol1", "", ""},
            {T("El camp \"presenten un informe d'auditoria\" no pot estar buit."), "sol7", "", ""},
            {T("El camp \"municipi\" no pot estar buit."), "solmunif", "", ""},
            {T("El camp \"dia\" no pot estar buit."), "soldiaf", "", ""},
            {T("El camp \"mes\" no pot estar buit."), "BitBtnMes", "", ""},
            {T("El camp \"any\" no pot estar buit."), "BitBtnAnyo", "", ""},
            {T("El camp \"He llegit, entenc i accepto la següent Política de Privacitat "
               "del Sol·licitant\" per al participant C0001 no pot estar buit"),
             "lopd", "", "1"},
        }));
    EXPECT_EQ(Estat(j, 1), "NO VALIDADA");
    EXPECT_EQ(Estat(j, 2), "VALIDADA");
    EXPECT_EQ(Estat(j, 3), "VALIDADA"); // no budget line: keeps its state
    EXPECT_TRUE(v.aviso);               // nobody justified anything
    EXPECT_EQ(j.ParticipanteActual(), 1);

    OmplirPortada(j);
    // The first run left this row as VALIDADA, which cannot tell an untouched state from one just
    // granted. Starting from the opposite value shows that the row is really skipped.
    j.Participantes().FijarCelda(3, cpaEstado, "NO VALIDADA");
    EXPECT_TRUE(Validar(j).errores.empty());
    EXPECT_EQ(Estat(j, 1), "VALIDADA");
    EXPECT_EQ(Estat(j, 3), "NO VALIDADA"); // nothing to check: the state stays
}

// Presented units decide what else a country needs: a positive number asks for documentation and
// for an invoice of that same country.
TEST(ValidacionJustificacion, PaisosDeLaLiniaDeDespesa) {
    const auto base = [] {
        TJustificacion j = Nueva("COOP12-0004.xml");
        OmplirPortada(j);
        return j;
    };
    // Used only to learn the tab name the expected errors must carry; the cases work on fresh
    // copies, so no cell or state passes from one to the next.
    TJustificacion muestra = base();
    const std::string tab = Linia(muestra, "Viatges").NombrePestana();
    const std::string c =
        "El camp \"Unitats presentades del detall de Viatges pel país França per al "
        "participant C0001 no pot estar buit";
    const std::string d =
        "El camp \"Documentació que presenta del detall de Viatges pel país França per al "
        "participant C0001 no pot estar buit";
    const std::string f =
        "Cal introduir alguna factura pel país França dins del detall de Viatges per al "
        "participant C0001";

    // Empty units are an unanswered field and give that single error, while "0" is an answer that
    // asks for nothing more. With "2" both documentation and invoice are missing, in that order,
    // and filling each one removes its error.
    struct Cas {
        std::string unitats, documentacio, paisFactura;
        std::vector<std::string> missatges;
    } casos[] = {
        {"", "", "", {c}},
        {"2", "", "", {d, f}},
        {"2", "Passis", "", {f}},
        {"2", "Passis", "França", {}},
        {"0", "", "", {}},
        {"dos", "", "", {}}, // unreadable: counts as nothing, never a crash
    };
    for (const Cas& k : casos) {
        TJustificacion jj = base();
        TLineaGasto& l = Linia(jj, "Viatges");
        const int r = FilaPais(l, "França");
        l.paises.FijarCelda(r, cpUnidadesPresentadas, k.unitats);
        l.paises.FijarCelda(r, cpDocumentacion, k.documentacio);
        l.facturas.FijarCelda(1, cfPais, k.paisFactura);
        // The number goes in only together with the country, so the other cases leave both cells
        // blank and the row does not count as an invoice for França.
        l.facturas.FijarCelda(1, cfNumero, k.paisFactura.empty() ? "" : "F1");
        std::vector<Error> esperat;
        for (const auto& m : k.missatges)
            esperat.push_back({T(m), "paisos", tab, "1"});
        EXPECT_EQ(Validar(jj).errores, esperat) << k.unitats << "/" << k.documentacio;
        EXPECT_EQ(Estat(jj, 1), k.missatges.empty() ? "VALIDADA" : "NO VALIDADA");
    }
}

// The stages run on one justification and build on each other: an increment without payrolls,
// empty fields, then units that bring in the declarations, and finally the aids table. Reordering
// them changes the expected lists.
TEST(ValidacionJustificacion, ParticipantAmbIncrementUnitatsIDeclaracions) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    OmplirPortada(j);
    j.CargarParticipante(2);
    ASSERT_EQ(j.Lineas().size(), 2u);
    const std::string t0 = Linia(j, "Despeses de personal").NombrePestana();
    const std::string t1 = Linia(j, "Despeses d'equipament").NombrePestana();
    const auto inc = [](const std::string& t) {
        return T("El camp \"Increment d'ocupació presentat\" del detall de \"" + t +
                 "\" per al participant C0002 no pot estar buit");
    };

    // Employment increment presented without payrolls.
    j.PonerIncrementoOcupacion("1,00");
    EXPECT_EQ(Validar(j).errores,
              (std::vector<Error>{{T("Ha d'introduir almenys una fila a la taula \"Detall "
                                     "nòmines\" dins del detall de Despeses de personal per al "
                                     "participant C0002"),
                                   "nomines", t0, "2"}}));
    EXPECT_EQ(Estat(j, 2), "NO VALIDADA");
    EXPECT_EQ(j.ParticipanteActual(), 2); // the participant shown is loaded again

    j.PonerIncrementoOcupacion("");
    // The increment is set once on the justification but checked in both lines, so emptying it
    // gives one error per tab. The units error belongs to this line alone.
    Linia(j, "Despeses d'equipament").xml2Unitatspresent = "";
    // Frames in the order the tabs hold them.
    EXPECT_EQ(Validar(j).errores,
              (std::vector<Error>{
                  {inc("Despeses d'equipament"), "xml2Incocupacio", t1, "2"},
                  {T("El camp \"Unitats presentades\" del detall de \"Despeses d'equipament\" "
                     "per al participant C0002 no pot estar buit"),
                   "xml2Unitatspresent", t1, "2"},
                  {inc("Despeses de personal"), "xml2Incocupacio", t0, "2"},
              }));

    // Units presented: the participant presents, so its declarations are asked for.
    j.PonerIncrementoOcupacion("0,00");
    // With the increment at "0,00", an answer that needs no payrolls, these two units are what
    // makes the participant count as presenting.
    Linia(j, "Despeses d'equipament").xml2Unitatspresent = "2";
    ASSERT_TRUE(j.GuardarParticipant(2)); // reloading shows the declarations page
    ASSERT_TRUE(j.PaginaVisible("declaracions"));
    const Validacion v = Validar(j);
    EXPECT_EQ(v.errores,
              (std::vector<Error>{
                  {T("El camp \"S'han produït variacions en la informació aportada des del "
                     "moment de la sol·licitud\" per al participant C0002"),
                   "a_sol1", "", "2"},
                  {T("El camp \"He llegit, entenc i accepto la següent Política de Privacitat "
                     "del Participant\" per al participant C0002 no pot estar buit"),
                   "flopd", "", "2"},
              }));
    EXPECT_TRUE(v.aviso); // the applicant justified nothing

    j.Marcar("flopd", true);
    j.Marcar("a_sol2", true);
    EXPECT_EQ(Validar(j).errores,
              (std::vector<Error>{
                  {T("Ha d'introduir almenys un ajut rebut/sol·licitat dins del quadre \"Full "
                     "adjunt de la declaració de les ajudes rebudes/sol·licitades per a les "
                     "mateixes despeses\" de l'entitat participant C0002"),
                   "mem2_5_part", "", "2"}}));
    // Row 1 is the first one under the titles. One filled aid is enough to meet the demand that
    // a_sol2 brought in.
    ModificarFila(j.AjutsParticipante(), 1,
                  {"ACC1Ó", "E-1", "Projecte", "01/01/2011", "1.000,00", "", "", "", "", "", ""});
    EXPECT_TRUE(Validar(j).errores.empty());
    EXPECT_EQ(Estat(j, 2), "VALIDADA");
}

TEST(ValidacionJustificacion, UnitatsSenseFacturesICostDirecte) {
    TJustificacion ind = Nueva("IND12-0001.xml");
    OmplirPortada(ind);
    TLineaGasto& formacio = Linia(ind, "Formació del personal");
    // Guards the fixture: the case below relies on this line having its units enabled.
    ASSERT_TRUE(formacio.unidadesHabilitadas);
    formacio.xml2Unitatspresent = "2";
    EXPECT_EQ(Validar(ind).errores,
              (std::vector<Error>{{T("Ha d'introduir almenys una fila a la taula \"Detall "
                                     "factures\" dins del detall de Formació del personal per "
                                     "al participant P0001"),
                                   "factures", formacio.NombrePestana(), "1"}}));

    const auto base = [] {
        TJustificacion j = Nueva("TEL19-0003.xml", true);
        OmplirPortada(j);
        return j;
    };
    TJustificacion muestra = base();
    ASSERT_FALSE(Linia(muestra, "Auditoria externa").panelCostVisible);
    const std::string tab = Linia(muestra, "Auditoria externa").NombrePestana();
    // An empty cost is reported alone, without going on to the documentation. "100,00" needs
    // documentation, and two spaces count as blank. "0,00" is a valid answer that needs none.
    struct Cas {
        std::string cost, documentacio, missatge, control;
    } casos[] = {
        {"", "",
         "El camp \"Cost presentat\" del detall de \"Auditoria externa\" per al "
         "participant P0301 no pot estar buit",
         "xmlCostPresentat"},
        {"100,00", "  ",
         "El camp \"Documentació que presenta\" del detall de \"Auditoria externa\" per al "
         "participant P0301 no pot estar buit",
         "documentacio"},
        {"100,00", "Informe", "", ""},
        {"0,00", "", "", ""},
    };
    for (const Cas& k : casos) {
        TJustificacion jj = base();
        Linia(jj, "Auditoria externa").xmlCostPresentat = k.cost;
        Linia(jj, "Auditoria externa").documentacio = k.documentacio;
        std::vector<Error> esperat;
        if (!k.missatge.empty())
            esperat.push_back({T(k.missatge), k.control, tab, "1"});
        const Validacion v = Validar(jj);
        EXPECT_EQ(v.errores, esperat) << k.cost;
        // The warning depends on the amount alone: "100,00" clears it even when the documentation
        // is missing, while an empty or zero cost keeps it.
        EXPECT_EQ(v.aviso, k.cost != "100,00") << k.cost; // justified by the cost presented
    }
}

// Shows the overall order: cover page, then participant, then attachment. A pag of "-1" counts as
// no partial payment chosen, and sol2 requires an aid in the applicant's table.
TEST(ValidacionJustificacion, PagamentParcialAjutsDelSolLicitantIAdjunt) {
    TJustificacion j = Nueva("IND12-0001.xml");
    OmplirPortada(j);
    j.Marcar("sol6", true);
    j.PonerCampo("pag", "-1");
    j.Marcar("sol2", true);
    j.PonerCampo("ruta", "C:\\Documents\\memoria.pdf");
    const std::vector<Error> esperat{
        {T("Ha d'indicar el nombre del pagament parcial."), "pag", "", ""},
        {T("Ha d'introduir almenys un ajut rebut/sol·licitat dins del quadre \"Full adjunt de "
           "la declaració de les ajudes rebudes/sol·licitades per a les mateixes despeses\" de "
           "l'entitat participant P0001"),
         "mem2_5_part", "", "1"},
        {T("El arxiu C:\\Documents\\memoria.pdf no es troba al directori de treball."), "ruta", "",
         ""},
    };
    test::CarpetaTemporal carpeta;
    EXPECT_EQ(Validar(j, carpeta.ruta()).errores, esperat);

    j.PonerCampo("pag", "1");
    ModificarFila(j.AjutsParticipante(), 1,
                  {"ACC1Ó", "E-1", "Projecte", "01/01/2011", "1.000,00", "", "", "", "", "", ""});
    // The file is found by its last name, memoria.pdf, in the subfolder named after the
    // justification; the C:\Documents part of the field does not matter.
    std::filesystem::create_directories(carpeta / "prova");
    test::EscribirTodo(carpeta / "prova" / "memoria.pdf", "%PDF-1.4\n");
    EXPECT_TRUE(Validar(j, carpeta.ruta()).errores.empty());
}

// A participant whose stored text cannot be decoded becomes one error on the participants grid,
// with its row, and the others are still validated.
TEST(ValidacionJustificacion, DadesMalmesesNoAturenLaValidacio) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    OmplirPortada(j);
    j.Participantes().FijarCelda(2, cpaJustificacion, "no és base64 !!");
    const Validacion v = Validar(j);
    ASSERT_EQ(v.errores.size(), 1u);
    EXPECT_EQ(v.errores[0].control, "grid_participants");
    EXPECT_EQ(v.errores[0].fila, "2");
    EXPECT_EQ(Estat(j, 2), "NO VALIDADA");
    EXPECT_EQ(Estat(j, 1), "VALIDADA");
}

TEST(ValidacionJustificacion, ImportIllegibleDUnParticipantNoAturaLaValidacio) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    OmplirPortada(j);
    std::string pla = TextoPlanoParticipante(j.Participantes().Celda(2, cpaJustificacion));
    const auto linia = pla.find("<concepte>Despeses de personal</concepte>");
    ASSERT_NE(linia, std::string::npos);
    // The search for the closing tag starts at the concept, so the payroll lands in the personnel
    // line and not in an earlier one. Its amount, "molt", is not a number: the text decodes well
    // and fails only when read.
    pla.insert(pla.find("</catconany>", linia),
               "<nomines><nomina><DNIpersona>1</DNIpersona><costtotalpresentat>molt"
               "</costtotalpresentat></nomina></nomines>");
    // Searching from position 1 passes over a tag that opens at position 0, so what gets encoded
    // begins at the second tag.
    j.Participantes().FijarCelda(2, cpaJustificacion,
                                 CodificarMarcadoParticipante(pla.substr(pla.find("<", 1))));
    const Validacion v = Validar(j);
    EXPECT_EQ(v.errores,
              (std::vector<Error>{{T("Les dades de l'empresa participant C0002 no es poden llegir"),
                                   "grid_participants", "", "2"}}));
    EXPECT_EQ(Estat(j, 2), "NO VALIDADA");
    EXPECT_EQ(Estat(j, 1), "VALIDADA");
    // Participant 2 has two lines and the applicant three, so the count below would reveal lines
    // left over from the failed load.
    EXPECT_EQ(j.ParticipanteActual(), 1);
    EXPECT_EQ(j.Lineas().size(), 3u); // the participant shown is whole again
}

TEST(ValidacionJustificacion, CanviDUnaDespesaDesvalidaElParticipant) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    OmplirPortada(j);
    // Run only for its effect: it sets the state to VALIDADA, which the change must then undo.
    Validar(j);
    ASSERT_EQ(Estat(j, 1), "VALIDADA");
    CambioEnGasto(j, true); // while loading: ignored
    EXPECT_EQ(Estat(j, 1), "VALIDADA");
    // Also shows that neither answering the cover page nor validating marks the justification as
    // modified.
    EXPECT_FALSE(j.Modificada());
    CambioEnGasto(j, false);
    EXPECT_EQ(Estat(j, 1), "NO VALIDADA");
    EXPECT_TRUE(j.Modificada());
}
