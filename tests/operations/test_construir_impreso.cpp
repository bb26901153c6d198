// The print document of a justification built from the installed page templates: page
// order, the values and rows written, drafts, FEDER ranges, sorting and failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>

#include "Soporte.h"
#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/TextoParticipante.h"
#include "model/XmlEnvio.h"
#include "operations/ConstruirImpreso.h"
#include "operations/PresentarJustificacion.h"
#include "server/EmpaquetadoEnvio.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Zlib.h"
#include "storage/Xml.h"

using namespace vintara;

namespace {

TJustificacion Nueva(const std::string& fixture) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), false);
}

struct Origen {
    std::vector<std::string> leidas;
    TOrigenImpreso Crear() {
        return {[this](const std::string& base) {
                    leidas.push_back(base);
                    return TextoPlantilla(
                        test::LeerTodo(test::Recursos() / "Plantillas" / (base + ".xml")));
                },
                std::filesystem::path("/nonexistent")};
    }
};

std::vector<std::string> Paginas(const TXMLTFORMS& t) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < t.NumeroDocumentos(); ++i)
        v.push_back(t.Documento(i).texto);
    return v;
}

std::vector<std::string> Nombres(const TXMLTFORMS& t) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < t.NumeroDocumentos(); ++i)
        v.push_back(t.Documento(i).nombre.substr(std::string("VNTA12_formulari_").size()));
    return v;
}

// Placeholders left in a page, other than the block and range markers that stay by design.
std::set<std::string> Restos(const std::string& pagina) {
    static const std::regex re("#[A-Za-z][A-Za-z0-9_]*#");
    std::set<std::string> r;
    for (auto it = std::sregex_iterator(pagina.begin(), pagina.end(), re);
         it != std::sregex_iterator(); ++it) {
        const std::string m = it->str();
        if (m.rfind("#INI_", 0) != 0 && m.rfind("#FIN_", 0) != 0 && m != "#inicio_feder#" &&
            m != "#fin_feder#")
            r.insert(m);
    }
    return r;
}

bool Contiene(const std::string& s, const std::string& que) {
    return s.find(que) != std::string::npos;
}

std::size_t Veces(const std::string& s, const std::string& que) {
    std::size_t n = 0;
    for (auto p = s.find(que); p != std::string::npos; p = s.find(que, p + 1))
        ++n;
    return n;
}

std::vector<std::string> Factura(const std::string& num, const std::string& proveidor,
                                 const std::string& detall, const std::string& importe) {
    return {"Alemanya", num,    "B1",    proveidor,    "01/02/2012", detall,     importe, importe,
            "0,00",     "0,00", importe, "02/02/2012", "SI",         "obs & co", "0,00",  "NO"};
}

// The print written as it is made, as vintara-cli tforms writes it.
std::string Escrito(TJustificacion& j, Origen& o, ModoImpreso modo, const std::string& codigo,
                    bool manual = false) {
    std::string t;
    TEscritorTForms e([&t](std::string_view p) { t += p; });
    if (manual)
        EscribirImpresoManual(j, o.Crear(), modo, codigo, e);
    else
        EscribirImpreso(j, o.Crear(), modo, codigo, e);
    e.Terminar();
    return t;
}

// A send packed as it is written is the package of the kept print's text.
void MismoPaquete(TJustificacion& j, Origen& o, const std::string& envio) {
    const ImpresoEmpaquetado a = EmpaquetarImpresoParaEnvio(j, o.Crear(), "0000000001");
    const ImpresoEmpaquetado b = EmpaquetarImpreso(envio);
    EXPECT_EQ(a.xml, b.xml);
    EXPECT_EQ(a.comprobacion, b.comprobacion);
}

TLineaGasto& Linea(TJustificacion& j, const std::string& tipus) {
    for (auto& l : j.Lineas())
        if (l.tipusdetall == tipus)
            return l;
    throw std::runtime_error("no line " + tipus);
}

} // namespace

// Every field the window writes onto page 1 comes from the page descriptions.
TEST(ConstruirImpreso, CamposDePortada) {
    std::set<std::string> nombres;
    for (const TDescripcionCampo* c : CamposJustificacion())
        if (c->tipo != TipoCampo::Imagen && c->nombre != "mem2_5")
            nombres.insert(std::string(c->nombre));
    const std::set<std::string> esperados = {"C_152",          "C_700",
                                             "C_710",          "a_codZEFOR_S_6",
                                             "a_codZEFOR_S_7", "a_mem2_5_11_4",
                                             "a_mem2_5_11_6",  "a_mem2_5_11_7",
                                             "a_mem2_5_11_8",  "a_mem2_5_11_9",
                                             "a_solanyof",     "a_soldiaf",
                                             "a_solmesf",      "a_solmunif",
                                             "a_xmlCodiproj",  "a_xmlDescripcio",
                                             "a_xmlNif",       "a_xmlNifpersona",
                                             "a_xmlNom",       "a_xmlRepresentant",
                                             "a_xmlTitolproj", "admetparcials",
                                             "altresajuts",    "codZEFOR_S_1",
                                             "codZEFOR_S_2",   "codZEFOR_S_5",
                                             "codZEFOR_S_7",   "dgtipus",
                                             "feder",          "justpresentada",
                                             "mem2_5_11_4",    "mem2_5_11_6",
                                             "mem2_5_11_7",    "mem2_5_11_8",
                                             "mem2_5_11_9",    "nproject",
                                             "ruta",           "rutacodificada",
                                             "solanyof",       "soldiaf",
                                             "soldni",         "solemp",
                                             "solimport",      "solinvpre",
                                             "solmesf",        "solmunif",
                                             "solnif",         "solnombre",
                                             "solproject",     "tipo_solicitud",
                                             "totalcostparti", "xmlCodiproj",
                                             "xmlDescripcio",  "a_sol1",
                                             "a_sol2",         "a_sol7",
                                             "a_sol8",         "flopd",
                                             "lopd",           "sol1",
                                             "sol2",           "sol5",
                                             "sol6",           "sol7",
                                             "sol8",           "pag",
                                             "soltip",         "grid_participants",
                                             "mem2_5_part"};
    EXPECT_EQ(nombres, esperados);
}

TEST(ConstruirImpreso, DefinitivoConTresParticipantes) {
    TJustificacion j = Nueva("INT12-0002.xml");
    j.PonerCampo("solmunif", "Girona");
    j.PonerCampo("C_152", "Gerent & sòcia");
    j.PonerCampo("soltip", "0");
    j.Marcar("sol2", true);
    j.Participantes().FijarCelda(2, cpaDeclaraciones, "S");
    j.Participantes().FijarCelda(3, cpaDeclaraciones, "N");
    Origen o;
    const TXMLTFORMS t = ConstruirImpreso(j, o.Crear(), ModoImpreso::Definitivo, "0000001234");
    const auto p = Paginas(t);
    const auto lineas = [&](int fila) {
        auto f = DecodificarTextoParticipante(j.Participantes().Celda(fila, cpaFormulario));
        return std::to_string(Veces(f->Serializar(), "<catcon>"));
    };
    // Page 1, the lines of each participant, page 4 after the applicant's lines (sol2), page
    // 5 for participant 2 only (its declarations column), never for participant 3.
    std::vector<std::string> esperado = {"pag1_3"};
    for (int i = 0; i < std::stoi(lineas(1)); ++i)
        esperado.push_back("pag3");
    esperado.push_back("pag4");
    for (int i = 0; i < std::stoi(lineas(2)); ++i)
        esperado.push_back("pag3");
    esperado.push_back("pag5_3");
    for (int i = 0; i < std::stoi(lineas(3)); ++i)
        esperado.push_back("pag3");
    EXPECT_EQ(Nombres(t), esperado);
    EXPECT_EQ(o.leidas,
              (std::vector<std::string>{"VNTA12_formulari_pag1_3", "VNTA12_formulari_pag3",
                                        "VNTA12_formulari_pag4", "VNTA12_formulari_pag5_3"}));
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(Restos(p[i]), std::set<std::string>()) << "page " << i;

    const std::string& p1 = p[0];
    EXPECT_TRUE(Contiene(p1, "VNT 0000001234"));
    EXPECT_TRUE(Contiene(p1, "Gerent &amp; sòcia"));
    EXPECT_TRUE(Contiene(p1, ">Girona, "));
    EXPECT_TRUE(Contiene(p1, "Justificació final"));
    // (The stored page is the parsed markup: line ends read as "\n".)
    EXPECT_TRUE(Contiene(p1, ".texto0{white-space:pre;}\n.textomio1{white-space:pre;"
                             "font-family:Courier New;font-size:10pt;}"));
    EXPECT_FALSE(Contiene(p1, "display:none;border"));
    // The send form, escaped, and the barcode as a JPEG.
    EXPECT_TRUE(Contiene(p1, "&lt;codiproj&gt;INT12-0002&lt;/codiproj&gt;"));
    const auto n = p1.find("codigobarras.jpg</name>\n<content>");
    ASSERT_NE(n, std::string::npos);
    const auto ini = p1.find("<content>", n) + 9;
    const std::string jpeg = DecodificarBase64(p1.substr(ini, p1.find("</content>", ini) - ini));
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    // One participant row per participant; FEDER paragraphs kept (feder "S").
    EXPECT_TRUE(Contiene(p1, "<td class=\"cen\">P0101</td>"));
    EXPECT_TRUE(Contiene(p1, "<td class=\"cen\">P0103</td>"));
    EXPECT_TRUE(Contiene(p1, "logo_ue.png"));
    // Page 5 speaks of the participant, not of the applicant.
    const std::string& p5 =
        p[static_cast<std::size_t>(std::stoi(lineas(1)) + 2 + std::stoi(lineas(2)))];
    EXPECT_TRUE(Contiene(p5, "DECLARACIÓ RESPONSABLE DEL PARTICIPANT"));
    EXPECT_TRUE(Contiene(p5, "P0102") || Contiene(p5, "INT12-0002"));
    EXPECT_FALSE(Contiene(p5, j.Campo("solemp")));
    // Written as it is made, the pages made before page 1 follow it in their order.
    EXPECT_EQ(Escrito(j, o, ModoImpreso::Definitivo, "0000001234"), t.SerializarTForms(0));
}

TEST(ConstruirImpreso, Pagina3DetallesYTotales) {
    TJustificacion j = Nueva("INT12-0002.xml");
    // Invoices: supplier "B" after "a"; eleven invoices of one supplier keep position 10
    // before position 2.
    TLineaGasto& fires = Linea(j, "Factures");
    ASSERT_TRUE(AnadirALista(fires, ListaGasto::Facturas, Factura("FB", "B", "x", "1.000,00")));
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(AnadirALista(fires, ListaGasto::Facturas,
                                 Factura("N" + std::to_string(i), "a", "y", "1,50")));
    j.CostePresentado(1);
    ASSERT_TRUE(j.GuardarParticipant(1));
    Origen o;
    const auto p = Paginas(ConstruirImpreso(j, o.Crear(), ModoImpreso::Definitivo, ""));
    const std::string* factures = nullptr;
    const std::string* sense = nullptr;
    const std::string* nomines = nullptr;
    for (const auto& s : p) {
        if (Contiene(s, ">N10<"))
            factures = &s;
        if (Contiene(s, "Relació de nòmines") && !nomines)
            nomines = &s;
        if (Contiene(s, "DETALL DE LES DESPESES") && !Contiene(s, "Relació de factures") &&
            !Contiene(s, "Relació de nòmines"))
            sense = &s;
    }
    ASSERT_TRUE(factures && sense && nomines);
    const std::string& f = *factures;
    // Positions 1 to 11 of the stored list (FB is 0): "$$$1", "$$$10", "$$$11", "$$$2", ...
    EXPECT_LT(f.find(">N0<"), f.find(">N9<"));
    EXPECT_LT(f.find(">N9<"), f.find(">N10<"));
    EXPECT_LT(f.find(">N10<"), f.find(">N1<"));
    EXPECT_LT(f.find(">N1<"), f.find(">N8<"));
    EXPECT_LT(f.find(">N8<"), f.find(">FB<"));
    EXPECT_EQ(Veces(f, "obs &amp; co"), 12u);
    EXPECT_TRUE(Contiene(f, "<td class=\"imp\">1.016,50</td>")); // 1.000 + 11 x 1,50
    EXPECT_FALSE(Contiene(f, "Relació de nòmines"));
    // Server amounts ("." before the decimals) are printed as amounts.
    EXPECT_TRUE(Contiene(f, ">27.000,00<"));
    EXPECT_TRUE(Contiene(f, ">1,50<")); // incocupacio 1.5
    // Countries of the line, with totals.
    EXPECT_TRUE(Contiene(f, "Unitats per país"));
    EXPECT_TRUE(Contiene(f, ">Alemanya<"));
    // A payroll line without payrolls prints one empty row and zero totals.
    EXPECT_TRUE(Contiene(*nomines, "<td class=\"imp\">0,00</td>"));
    EXPECT_FALSE(Contiene(*nomines, "Relació de factures"));
}

TEST(ConstruirImpreso, EsborranyYUnSolParticipant) {
    TJustificacion j = Nueva("IND12-0001.xml");
    Origen o;
    const TXMLTFORMS t = ConstruirImpreso(j, o.Crear(), ModoImpreso::Borrador, "");
    const auto p = Paginas(t);
    // Page 5 is never read for a single participant.
    for (const auto& n : o.leidas)
        EXPECT_EQ(n.find("pag5"), std::string::npos);
    const auto nombres = Nombres(t);
    EXPECT_EQ(nombres.front(), "pag1");
    for (std::size_t i = 1; i < nombres.size(); ++i)
        EXPECT_EQ(nombres[i], "pag3");
    const std::string& p1 = p[0];
    EXPECT_TRUE(Contiene(p1, ".buttonimprimir{display:none;"));
    EXPECT_TRUE(Contiene(p1, "<span class=\"num texto0\"/>")); // no agency code
    EXPECT_TRUE(Contiene(p1, "<div class=\"ocult\"/>"));       // no send form
    TXMLTFORMS solo;
    solo.AnadirDocumento(TextoPlantilla(
        test::LeerTodo(test::Recursos() / "Plantillas" / "VNTA12_formulari_pag1.xml")));
    const std::string plantilla = solo.Documento(0).texto;
    const auto imagen = [](const std::string& s) {
        const auto n = s.find("codigobarras.jpg</name>");
        return s.substr(n, s.find("</content>", n) - n);
    };
    EXPECT_EQ(imagen(p1), imagen(plantilla)); // no barcode
    // feder "N": the FEDER paragraphs are gone from every page, with one character after.
    for (const auto& s : p) {
        EXPECT_FALSE(Contiene(s, "logo_ue.png\""));
        EXPECT_FALSE(Contiene(s, "#inicio_feder#"));
        EXPECT_FALSE(Contiene(s, "#fin_feder#"));
    }
    EXPECT_TRUE(t.Anexos().empty());
}

TEST(ConstruirImpreso, ManualSenseCodiDeBarres) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    j.Marcar("sol2", true);
    j.Participantes().FijarCelda(2, cpaDeclaraciones, "S");
    Origen o;
    const TXMLTFORMS t = ConstruirImpresoManual(j, o.Crear(), ModoImpreso::Definitivo, "");
    const auto nombres = Nombres(t);
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "pag4"), 1);
    EXPECT_EQ(nombres.back(), "pag4");
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "pag5"), 1);
    const auto p = Paginas(t);
    EXPECT_TRUE(Contiene(p[0], "Energia &amp; Serveis, S.A."));
    TXMLTFORMS solo;
    solo.AnadirDocumento(TextoPlantilla(
        test::LeerTodo(test::Recursos() / "Plantillas" / "VNTA12_formulari_pag1.xml")));
    const std::string plantilla = solo.Documento(0).texto;
    EXPECT_EQ(p[0].substr(p[0].find("codigobarras.jpg</name>"), 200),
              plantilla.substr(plantilla.find("codigobarras.jpg</name>"), 200));
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(Restos(p[i]), std::set<std::string>()) << nombres[i];
    EXPECT_EQ(Escrito(j, o, ModoImpreso::Definitivo, "", true), t.SerializarTForms(0));
}

TEST(ConstruirImpreso, FallosAbortan) {
    Origen o;
    {
        // An amount that cannot be read.
        TJustificacion j = Nueva("IND12-0001.xml");
        auto f = DecodificarTextoParticipante(j.Participantes().Celda(1, cpaFormulario));
        std::string x = f->Serializar();
        const auto p = x.find("<costsubven>");
        x.replace(p, x.find("</costsubven>") - p, "<costsubven>12,3,4");
        j.Participantes().FijarCelda(1, cpaFormulario,
                                     CodificarMarcadoParticipante(x.substr(x.find("?>") + 2)));
        try {
            ConstruirImpreso(j, o.Crear(), ModoImpreso::Definitivo, "");
            FAIL();
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), "1001");
        }
    }
    {
        // A kept text that does not parse.
        TJustificacion j = Nueva("IND12-0001.xml");
        j.Participantes().FijarCelda(1, cpaJustificacion, CodificarBase64("<projectes><x>"));
        EXPECT_THROW(ConstruirImpreso(j, o.Crear(), ModoImpreso::Definitivo, ""), ErrorVintara);
    }
    {
        // A missing template.
        TJustificacion j = Nueva("IND12-0001.xml");
        TOrigenImpreso sin{
            [](const std::string&) -> std::string { throw ErrorVintara("no es pot llegir"); }, {}};
        EXPECT_THROW(ConstruirImpreso(j, sin, ModoImpreso::Definitivo, ""), ErrorVintara);
    }
}

TEST(ConstruirImpreso, MemoriaAdjunta) {
    test::CarpetaTemporal tmp;
    TJustificacion j = Nueva("IND12-0001.xml");
    std::filesystem::create_directories(tmp.ruta() / "prova");
    test::EscribirTodo(tmp.ruta() / "prova" / "memoria.pdf", "%PDF-1.4 informe");
    j.PonerCampo("ruta", "memoria.pdf");
    Origen o;
    TOrigenImpreso origen = o.Crear();
    origen.rutaSolicitudes = tmp.ruta();
    // Final, or a draft with a code (the send-data request): attached, zlib + Base64.
    for (auto [modo, codigo] :
         {std::pair{ModoImpreso::Definitivo, ""}, std::pair{ModoImpreso::Borrador, "0000000001"}}) {
        const TXMLTFORMS t = ConstruirImpreso(j, origen, modo, codigo);
        ASSERT_EQ(t.Anexos().size(), 1u);
        EXPECT_EQ(t.Anexos()[0].nombre, "memoria.pdf");
        EXPECT_EQ(t.Anexos()[0].formato, FormatoZlibB64);
        EXPECT_EQ(DescomprimirBase64(t.Anexos()[0].datos), "%PDF-1.4 informe");
    }
    EXPECT_TRUE(ConstruirImpreso(j, origen, ModoImpreso::Borrador, "").Anexos().empty());
    // A name that would leave the document's folder reads nothing.
    j.PonerCampo("ruta", "../prova/memoria.pdf");
    EXPECT_THROW(ConstruirImpreso(j, origen, ModoImpreso::Definitivo, ""), ErrorVintara);
}

// Pages, send form and T-FORMS text are written once per operation now (participants parsed
// once, page 1 put in front afterwards, texts written straight into their strings): the
// bytes must be those the pipeline gave before, pinned here by their SHA-256 for a
// justification whose data holds markup, quotes, "#" and non-ASCII text. Page 1 used to fill
// the window's fields over the send form it carries, so "#solmunif#" in an invoice showed
// there as the town; it now shows the data as sent, and the first two prints are pinned anew.
TEST(ConstruirImpreso, ImpresoYEnvioDanLosMismosBytesQueAntes) {
    TJustificacion j = Nueva("COOP12-0004.xml");
    for (int f = 0; f < 5; ++f)
        AnadirALista(j.Lineas()[0], ListaGasto::Facturas,
                     {"", "F<" + std::to_string(f) + "&", "B1", "Proveïdor «Ç» #solmunif#",
                      "01/02/2011", "detall\tamb \"cometes\" i €", "10,00", "10,00", "0,00", "0,00",
                      "10,00", "02/02/2011", "SI", "", "0,00", "NO"});
    ASSERT_TRUE(j.GuardarParticipant(1));
    j.PonerCampo("solmunif", "Girona & <Salt>");
    Origen o;
    const std::string impreso =
        ConstruirImpreso(j, o.Crear(), ModoImpreso::Definitivo, "0000000001").SerializarTForms(0);
    const std::string envio = ImpresoParaEnvio(j, o.Crear(), "0000000001").SerializarTForms(0);
    const std::string esborrany =
        ConstruirImpreso(j, o.Crear(), ModoImpreso::Borrador, "").SerializarTForms(0);
    const std::string huellas[] = {TCrypto::HuellaSHA256(Cp1252AUtf8(impreso)),
                                   TCrypto::HuellaSHA256(Cp1252AUtf8(envio)),
                                   TCrypto::HuellaSHA256(Cp1252AUtf8(esborrany))};
    if (std::getenv("VINTARA_MOSTRAR_HUELLAS"))
        for (const auto& h : huellas)
            std::printf("huella %s\n", h.c_str());
    EXPECT_EQ(huellas[0], "335C2E6B83D90EECD9AF7806AA2C4C232824BE76AF1B1AC14163301230E9C940");
    EXPECT_EQ(huellas[1], "80C62E841AD67C83BED08928547B3BD3C6328F53485065448320855F1B7FA231");
    EXPECT_EQ(huellas[2], "908495B4EC139F7B7FF502EBCA750B714EA0C352FF5A08FD10056DAB1BB76B5F");
    // Written as they are made (pages not held, page 1 taking the send form without a copy),
    // the text and the send package are the same bytes.
    EXPECT_EQ(Escrito(j, o, ModoImpreso::Definitivo, "0000000001"), impreso);
    EXPECT_EQ(Escrito(j, o, ModoImpreso::Borrador, ""), esborrany);
    MismoPaquete(j, o, envio);
    // The send carries the very send form page 1 shows, data untouched by the fields.
    const std::string formulario = GenerarXmlEnvio(j.DatosEnvio());
    EXPECT_NE(envio.find(ComprimirBase64(formulario)), std::string::npos);
    std::string escapado;
    AnadirTextoEscapado(escapado, formulario);
    EXPECT_NE(escapado.find("#solmunif#"), std::string::npos);
    EXPECT_NE(impreso.find(Utf8ACp1252(escapado)), std::string::npos);
    EXPECT_NE(envio.find(Utf8ACp1252(escapado)), std::string::npos);
}

// The same when no field is named in the data (page 1 then takes the send form as it reads
// the page, unless a line end leaves a lone "#" in it) and with FEDER ranges removed.
TEST(ConstruirImpreso, ImpresoSinMarcadoresEnLosDatosDaLosMismosBytesQueAntes) {
    const struct {
        std::string detall, impreso, envio;
    } casos[] = {
        {"detall\tamb \"cometes\" i €\r\nsegona",
         "C6DD0F44E1EAC70C1ECF407965A233582696B5CD0F7A59CB10057CF1CFDCB39E",
         "FC9387785A2CD9DBB4EC72BCEA1630513E8E787C76C54DB56BD6BEC827C07006"},
        {"detall\tamb \"cometes\" i € > 'a' && b",
         "8050A8752A363789A64A6E69445CF058786163693DFFE9F2AE4FC8EA1775192C",
         "DA71981F1115D8BE1E290AEA1B3346731D92BA4ED55FCBF98B41A1D3AA1DEB8F"},
    };
    for (const auto& c : casos) {
        TJustificacion j = Nueva("COOP12-0004.xml");
        for (int f = 0; f < 5; ++f)
            AnadirALista(j.Lineas()[0], ListaGasto::Facturas,
                         {"", "F<" + std::to_string(f) + "&", "B1", "Proveïdor «Ç» 'x'",
                          "01/02/2011", c.detall, "10,00", "10,00", "0,00", "0,00", "10,00",
                          "02/02/2011", "SI", "", "0,00", "NO"});
        ASSERT_TRUE(j.GuardarParticipant(1));
        j.PonerCampo("solmunif", "Girona & <Salt> \"1\"");
        j.PonerCampo("feder", "N");
        Origen o;
        const std::string impreso = TCrypto::HuellaSHA256(
            Cp1252AUtf8(ConstruirImpreso(j, o.Crear(), ModoImpreso::Definitivo, "0000000001")
                            .SerializarTForms(0)));
        const std::string envio = TCrypto::HuellaSHA256(
            Cp1252AUtf8(ImpresoParaEnvio(j, o.Crear(), "0000000001").SerializarTForms(0)));
        if (std::getenv("VINTARA_MOSTRAR_HUELLAS"))
            std::printf("huella %s\nhuella %s\n", impreso.c_str(), envio.c_str());
        EXPECT_EQ(impreso, c.impreso) << c.detall;
        EXPECT_EQ(envio, c.envio) << c.detall;
        const std::string escrito = Escrito(j, o, ModoImpreso::Definitivo, "0000000001");
        EXPECT_EQ(TCrypto::HuellaSHA256(Cp1252AUtf8(escrito)), c.impreso) << c.detall;
        MismoPaquete(j, o, ImpresoParaEnvio(j, o.Crear(), "0000000001").SerializarTForms(0));
    }
}
