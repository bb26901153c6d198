// The printed sheets hold real data without overlap: the sample projects and a justification
// with the longest value each field allows, the largest amounts, many rows, accents and "€",
// printed through the real converter, and every page's word boxes compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "MaquetacionPdf.h"
#include "Soporte.h"
#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "operations/ConstruirImpreso.h"
#include "storage/Utilidades/Rejilla.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// A text of exactly n characters made of words of realistic length, with accents.
std::string Texto(std::size_t n, const std::string& semilla) {
    static const char* palabras[] = {
        "Subministrament", "d'equips", "informàtics", "per", "a", "la",
        "línia",           "de",       "producció",   "€",   "i", "ús"};
    std::string r = semilla;
    for (std::size_t i = 0; r.size() < n; ++i)
        r += " " + std::string(palabras[i % std::size(palabras)]);
    // Cut on a character boundary (UTF-8).
    while (r.size() > n)
        r.pop_back();
    while (!r.empty() && (static_cast<unsigned char>(r.back()) & 0xC0) == 0x80)
        r.pop_back();
    if (!r.empty() && static_cast<unsigned char>(r.back()) >= 0xC0)
        r.pop_back();
    return r;
}

// What a user types, and what the longest and largest values each field allows look like.
struct Datos {
    std::vector<std::vector<std::string>> facturas, nominas, ajuts;
};

Datos DatosDePrueba(int filas) {
    Datos d;
    d.facturas.push_back({"", "FAC-2012-0001", "B17654321", "Components Girona, S.A.", "01/01/2010",
                          "Material de laboratori", "1.234,50", "1.000,00", "259,25", "210,00",
                          "1.210,00", "31/12/2012", "SI", "", "0,00", "NO"});
    d.nominas.push_back({"12345678Z", "Maria Puig i Ferrer", "2012", "32.000,00", "9.600,00",
                         "0,00", "30,00", "1.760,00", "880,00", "23,64", "20.800,00", "01/01/2012",
                         "31/12/2012", "0,00", ""});
    for (int i = 0; i < filas; ++i) {
        const std::string n = std::to_string(100 + i);
        // Fifteen characters without a blank, 35 for the supplier, 50 for the detail, 70 for
        // the observations; amounts of thirteen characters and the largest one the field holds.
        d.facturas.push_back({"", "FAC-2012-000" + n, "X1234567Z", Texto(35, "Àlvarez" + n),
                              "28/02/2012", Texto(50, "Detall" + n), "999.999.999,99",
                              "-9.999.999,99", "999.999.999,99", "99.999.999,99", "999.999.999,99",
                              "31/12/2012", "NO", Texto(70, "Observació" + n), "100,00", "SI"});
        d.nominas.push_back({"X1234567L", Texto(45, "Núria" + n), "2012", "9.999.999,99",
                             "9.999.999,99", "9.999.999,99", "100,00", "9.999,99", "9.999,99",
                             "999.999,99", "9.999.999,99", "01/01/2012", "31/12/2012", "100,00",
                             Texto(40, "Nota" + n)});
        if (i == 0) {
            // Texts typed without a blank: the cell has to break them.
            d.facturas.back()[3] = std::string(35, 'M');
            d.facturas.back()[5] = std::string(50, 'W');
            d.facturas.back()[13] = std::string(70, 'O');
            d.nominas.back()[1] = std::string(45, 'N');
            d.nominas.back()[14] = std::string(40, 'W');
        }
        d.ajuts.push_back({Texto(60, "Organisme" + n), "EXP-2012-0000" + n, Texto(80, "Títol" + n),
                           "15/01/2012", "999.999.999,99", "20/06/2012", "999.999.999,99",
                           "999.999.999,99", "999.999.999,99", "999.999.999,99",
                           Texto(70, "Observacions" + n)});
    }
    return d;
}

TJustificacion Omplir(const std::string& fixture, const Datos& d, bool campsLlargs) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / (fixture + ".xml")));
    TJustificacion j = TJustificacion::Nueva("Prova", NormalizarProyecto(r), false);
    // Every field the user types, at its longest; the address has no blank to break at.
    if (campsLlargs)
        for (const TDescripcionCampo* c : CamposJustificacion())
            if (c->tipo == TipoCampo::Texto && c->longitud > 0 && !c->soloLectura && !c->oculto)
                j.PonerCampo(c->nombre,
                             c->nombre == "C_710"
                                 ? std::string(static_cast<std::size_t>(c->longitud) - 10, 'a') +
                                       "@exemple.c"
                                 : Texto(static_cast<std::size_t>(c->longitud), "Àvila"));
    j.Marcar("sol2", true);
    for (const auto& a : d.ajuts)
        AnadirFila(j.AjutsProyecto(), a);
    for (int p = 1; p <= j.NumParticipantes(); ++p) {
        j.CargarParticipante(p);
        if (p > 1) {
            j.Participantes().FijarCelda(p, cpaDeclaraciones, "S");
            j.Marcar("a_sol2", true);
        }
        for (const auto& a : d.ajuts)
            AnadirFila(j.AjutsParticipante(), a);
        for (auto& l : j.Lineas()) {
            for (const auto& f : d.facturas)
                AnadirALista(l, ListaGasto::Facturas, f);
            for (const auto& n : d.nominas)
                AnadirALista(l, ListaGasto::Nominas, n);
        }
        EXPECT_TRUE(j.GuardarParticipant(p, false).ok()) << fixture << " participant " << p;
    }
    j.CargarParticipante(1);
    return j;
}

class Maquetacion : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* j = std::getenv("VINTARA_JAVA_BIN");
        ASSERT_TRUE(j && *j);
        java_ = j;
        trabajo_ = tmp_ / "java";
        test::PrepararCarpetaJava(trabajo_);
    }

    // Prints the justification and checks every page of the PDF.
    void Comprobar(TJustificacion& j, const std::string& nombre) {
        const TOrigenImpreso origen{[](const std::string& base) {
                                        return TextoPlantilla(test::LeerTodo(
                                            test::Recursos() / "Plantillas" / (base + ".xml")));
                                    },
                                    fs::path("/nonexistent")};
        const TXMLTFORMS t = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, "0000000001");
        const fs::path pdf = tmp_ / (nombre + ".pdf");
        t.GenerarPDF(java_, trabajo_, j.Telematico(), "VNT 0000000001", pdf,
                     EntornoConversor{sistema_});
        // To look at the sheets: VINTARA_CONSERVAR_PDF=folder keeps a copy of each.
        if (const char* c = std::getenv("VINTARA_CONSERVAR_PDF"); c && *c)
            fs::copy_file(pdf, fs::path(c) / pdf.filename(), fs::copy_options::overwrite_existing);
        const auto paginas = test::PalabrasPdf(pdf);
        ASSERT_GE(paginas.size(), t.NumeroDocumentos());
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            auto fallos = test::Solapamientos(paginas[p]);
            for (auto& e : test::FueraDePagina(paginas[p]))
                fallos.push_back(std::move(e));
            // A few examples tell the column; hundreds would only bury them.
            for (std::size_t i = 0; i < fallos.size() && i < 4; ++i)
                ADD_FAILURE() << nombre << ", page " << p + 1 << " (" << fallos.size()
                              << " faults): " << fallos[i];
        }
        // Amounts and dates are never cut nor joined to a neighbour: each one a cell of the
        // pages holds prints as a word of its own.
        std::set<std::string> palabras;
        for (const auto& p : paginas)
            for (const auto& w : p.palabras)
                palabras.insert(w.texto);
        static const std::regex celda(
            R"(<td[^>]*>(-?[0-9.]+,[0-9]{2}|[0-9]{2}/[0-9]{2}/[0-9]{4})</td>)");
        std::size_t cifras = 0;
        for (std::size_t i = 0; i < t.NumeroDocumentos(); ++i) {
            const std::string& x = t.Documento(i).texto;
            for (auto it = std::sregex_iterator(x.begin(), x.end(), celda);
                 it != std::sregex_iterator(); ++it, ++cifras)
                EXPECT_TRUE(palabras.count((*it)[1]))
                    << nombre << ": '" << (*it)[1] << "' does not print whole";
        }
        EXPECT_GT(cifras, 10u) << nombre;
    }

    test::CarpetaTemporal tmp_;
    fs::path java_, trabajo_;
    TSistemaLocal sistema_;
};

} // namespace

TEST_P(Maquetacion, ProyectoDeMuestra) {
    const Datos d = DatosDePrueba(1);
    TJustificacion j = Omplir(GetParam(), d, false);
    Comprobar(j, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Proyectos, Maquetacion,
                         ::testing::Values("INT12-0002", "IND12-0001", "COOP12-0004",
                                           "TEL19-0003"));

// The worst case: every field at its longest, the largest amounts, many rows on every table.
TEST_F(Maquetacion, PeorCaso) {
    const Datos d = DatosDePrueba(40);
    TJustificacion j = Omplir("IND12-0001", d, true);
    Comprobar(j, "peor-cas");
}
