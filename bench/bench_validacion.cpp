// Validation of a large justification: 10 participants x 30 budget lines x N invoices per
// line. Each participant is loaded from its kept texts and every line checked, so the time
// should grow linearly with N (compare N = 50, 100 and 200); at N = 200 it should stay well
// under a second. BM_CargarParticipantes loads the same participants without checking them:
// the difference between the two is the cost of the checks themselves.
#include <benchmark/benchmark.h>

#include <string>

#include "JustificacionGrande.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "model/NormalizarProyecto.h"

using namespace vintara;

namespace {

TJustificacion Preparar(int facturas) {
    return bench::JustificacionGrande(facturas);
}

void BM_ValidarSolicitud(benchmark::State& st) {
    TJustificacion j = Preparar(static_cast<int>(st.range(0)));
    const TEstadoVentana v = EstadoAlAbrir(j, false, false);
    std::size_t errores = 0;
    for (auto _ : st) {
        TListaErrores l;
        ValidarSolicitud(j, v, "/nonexistent", l);
        errores = l.Entradas().size();
    }
    st.counters["errores"] = static_cast<double>(errores);
}
BENCHMARK(BM_ValidarSolicitud)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_CargarParticipantes(benchmark::State& st) {
    TJustificacion j = Preparar(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        for (int p = 1; p <= j.NumParticipantes(); ++p)
            j.CargarParticipante(p);
        j.CargarParticipante(1);
        benchmark::DoNotOptimize(j.Lineas().size());
    }
}
BENCHMARK(BM_CargarParticipantes)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
