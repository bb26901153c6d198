// Printing a justification.
// BM_FilasFactura: the invoice rows of one detail sheet (the installed page template) for N
// invoices; BM_ConstruirImpreso: the whole print document of a participant with N invoices
// (send form, barcode, every page parsed). Both should grow linearly with N: compare
// N = 1000, 5000 and 20000 (and the BigO line).
// BM_ImpresionCompleta: a real print of a three-participant project through the converter
// (when Java and the built jars are there), with the share of each step; the JVM start-ups
// (three per print, measured alone as "jvm_s") should dominate our own work ("impreso_s").
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"
#include "printing/ConstruirImpreso.h"
#include "printing/RellenarPlantilla.h"
#include "shell/EspacioTrabajo.h"
#include "storage/Utilidades/Procesos.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

const fs::path Fuentes = fs::path(__FILE__).parent_path().parent_path();

fs::path Recursos() {
    if (const char* r = std::getenv("VINTARA_RECURSOS"); r && *r)
        return r;
    return Fuentes / "resources";
}

std::string Leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TOrigenImpreso Origen() {
    return {[](const std::string& base) {
                return TextoPlantilla(Leer(Recursos() / "Plantillas" / (base + ".xml")));
            },
            "/nonexistent"};
}

std::vector<std::string> Factura(int f) {
    return {"",           "F" + std::to_string(f),
            "B12345678",  "Proveïdor " + std::to_string(f % 97) + " S.L.",
            "15/03/2011", "Material divers per al projecte & altres",
            "1.000,00",   "800,00",
            "210,00",     "168,00",
            "968,00",     "20/03/2011",
            "SI",         "",
            "0,00",       "NO"};
}

void BM_FilasFactura(benchmark::State& st) {
    const std::string pagina =
        TextoPlantilla(Leer(Recursos() / "Plantillas" / "VNTA12_formulari_pag3.xml"));
    const auto n = static_cast<int>(st.range(0));
    std::vector<std::vector<std::string>> filas;
    for (int f = 0; f < n; ++f) {
        auto v = Factura(f);
        v.erase(v.begin());
        filas.push_back(std::move(v));
    }
    std::size_t bytes = 0;
    for (auto _ : st) {
        const std::string r = RellenarFilas(
            pagina, "factures", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, filas);
        bytes = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    st.counters["bytes_pagina"] = static_cast<double>(bytes);
    st.SetComplexityN(n);
}
BENCHMARK(BM_FilasFactura)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

std::string ProyectoUnaLinea() {
    return "<projectes><projecte><codiproj>BEN12-0001</codiproj><titolproj>Projecte</titolproj>"
           "<admetparcials>S</admetparcials><feder>S</feder><annexaltresajuts>S"
           "</annexaltresajuts><participants><participant><codipart>P0</codipart><tipuspart>"
           "Sol·licitant</tipuspart><nom>Empresa</nom><nif>B00000000</nif><fases><fase>"
           "<iniciinv>01/01/2011</iniciinv><fiinv>31/12/2011</fiinv><pressupost><catcon>"
           "<categoria>Inversions</categoria><concepte>Material</concepte><tipusdetall>Factures"
           "</tipusdetall><unitatsaprov>0</unitatsaprov><costsubven>1000000.00</costsubven>"
           "</catcon></pressupost></fase></fases></participant></participants></projecte>"
           "</projectes>";
}

void BM_ConstruirImpreso(benchmark::State& st) {
    const auto n = static_cast<int>(st.range(0));
    TJustificacion j =
        TJustificacion::Nueva("bench", NormalizarProyecto(TXml::Leer(ProyectoUnaLinea())), false);
    for (int f = 0; f < n; ++f)
        AnadirALista(j.Lineas()[0], ListaGasto::Facturas, Factura(f));
    (void)j.GuardarParticipant(1, false);
    const TOrigenImpreso origen = Origen();
    std::size_t bytes = 0;
    for (auto _ : st) {
        const TXMLTFORMS t = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, "0000000001");
        bytes = 0;
        for (std::size_t i = 0; i < t.NumeroDocumentos(); ++i)
            bytes += t.Documento(i).texto.size();
    }
    st.counters["bytes_paginas"] = static_cast<double>(bytes);
    st.SetComplexityN(n);
}
BENCHMARK(BM_ConstruirImpreso)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

void BM_ImpresionCompleta(benchmark::State& st) {
    const TSistemaLocal sistema;
    const auto java = sistema.BuscarPrograma("java");
    char exe[4096] = {};
    const ssize_t l = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    const fs::path jars = l > 0 ? fs::path(exe).parent_path().parent_path() / "java" : fs::path();
    if (!java || !fs::exists(jars / "Brenvo.jar")) {
        st.SkipWithError("Java or the converter's jars are missing");
        return;
    }
    const fs::path raiz =
        fs::temp_directory_path() / ("vintara-bench-" + std::to_string(::getpid()));
    EspacioTrabajo(raiz).Preparar(Recursos());
    for (const char* jar : {"Brenvo.jar", "Trimel.jar", "Sefrud.jar"})
        fs::copy_file(jars / jar, raiz / "java" / jar, fs::copy_options::overwrite_existing);
    TJustificacion j =
        TJustificacion::Nueva("bench",
                              NormalizarProyecto(TXml::Leer(Leer(Fuentes / "tests" / "fixtures" /
                                                                 "proyectos" / "INT12-0002.xml"))),
                              false);
    const TOrigenImpreso origen = Origen();
    EntornoConversor e{sistema};
    double impreso = 0, conversor = 0, jvm = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        const TXMLTFORMS t = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, "0000000001");
        impreso += Segundos(t0);
        t0 = std::chrono::steady_clock::now();
        t.GenerarPDF(*java, raiz / "java", false, "VNT 0000000001", raiz / "PDF" / "bench.pdf", e);
        conversor += Segundos(t0);
        // Three bare JVM start-ups with the same options: the floor of any print.
        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i) {
            std::vector<std::string> a = e.opcionesJvm;
            a.push_back("-version");
            EjecutarYEsperar(java->string(), a, raiz);
        }
        jvm += Segundos(t0);
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["impreso_s"] = impreso / n;
    st.counters["conversor_s"] = conversor / n;
    st.counters["jvm_s"] = jvm / n;
    st.counters["jvm_parte"] = jvm / conversor;
    std::error_code ec;
    fs::remove_all(raiz, ec);
}
BENCHMARK(BM_ImpresionCompleta)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace
