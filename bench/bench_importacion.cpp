// Importing N invoices into one expense line (read the CSV, check every row, add them)
// against loading the same rows from the saved participant, measured in the same run: the
// "ratio" counter should stay below 2 and flat as N grows (the import is linear).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "JustificacionGrande.h"
#include "expenses/AplicarImportacion.h"
#include "expenses/ComprobarImportacion.h"
#include "expenses/LeerCsv.h"

using namespace vintara;

namespace {

// Builds a header and n rows of 13 semicolon-separated fields with comma decimals. The trailing
// semicolon leaves Observacions empty. Invoice numbers are distinct, F0 to F(n-1), while supplier
// names repeat every 97 rows. The VAT amounts are 21% of their bases: 1.234,56 gives 259,26 and
// 1.000,00 gives 210,00.
std::string CsvFacturas(int n) {
    std::string s = "Num. factura;NIF Proveïdor;Proveïdor;Data factura;Detall factura;"
                    "Import base;Import imputat;Import IVA;Import imputat IVA;Data pagament;"
                    "Pagat;% altres ajuts;Observacions\n";
    for (int i = 0; i < n; ++i)
        s += "F" + std::to_string(i) + ";B17000003;Proveïdor " + std::to_string(i % 97) +
             ";15/03/2012;Material;1.234,56;1.000,00;259,26;210,00;02/04/2012;SI;0;\n";
    return s;
}

// Index of the first line that shows invoices but not countries, or -1 when there is none.
int LineaDeFacturas(const TJustificacion& j) {
    for (std::size_t i = 0; i < j.Lineas().size(); ++i)
        if (j.Lineas()[i].facturasVisible && !j.Lineas()[i].paisesVisible)
            return static_cast<int>(i);
    return -1;
}

double Segundos(std::chrono::steady_clock::time_point a) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void BM_ImportarFrenteACargar(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const std::string csv = CsvFacturas(n);
    TJustificacion j = bench::JustificacionVacia();
    const int k = LineaDeFacturas(j);
    if (k < 0) {
        st.SkipWithError("no invoice line");
        return;
    }
    // Copied before any import, so that putting it back at the top of each iteration stops
    // invoices from piling up across iterations.
    const TLineaGasto vacia = j.Lineas()[k];
    double importar = 0, cargar = 0;
    for (auto _ : st) {
        j.Lineas()[k] = vacia;
        const auto t0 = std::chrono::steady_clock::now();
        const auto tabla = LeerCsv(csv);
        const auto c = ComprobarImportacion(tabla.valor().tabla, {}, j.Lineas()[k], {});
        const auto a =
            AplicarImportacion(j.Lineas()[k], c.valor(), false, FilasConErrores::Rechazar);
        const double ti = Segundos(t0);
        // A partial import would time less work than n rows, so the count must match exactly.
        if (!a || a.valor() != n) {
            st.SkipWithError("import refused");
            return;
        }
        (void)j.GuardarParticipant(1, false);
        // The save just above stays outside both timings; the load then reads back the rows just
        // imported.
        const auto t1 = std::chrono::steady_clock::now();
        j.CargarParticipante(1);
        const double tc = Segundos(t1);
        benchmark::DoNotOptimize(j.Lineas()[k].t_importpres);
        importar += ti;
        cargar += tc;
        // Only the import counts as the benchmark's own time; the load shows up in the counters.
        st.SetIterationTime(ti);
    }
    st.counters["importar_ms"] = importar * 1000 / static_cast<double>(st.iterations());
    st.counters["cargar_ms"] = cargar * 1000 / static_cast<double>(st.iterations());
    // Both totals cover the same iterations, so no division is needed: 0.3 s against 0.2 s reads
    // 1.5.
    st.counters["ratio"] = importar / cargar;
}
// N doubles at each step, so a linear import should take about twice as long each time.
BENCHMARK(BM_ImportarFrenteACargar)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
