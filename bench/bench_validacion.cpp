// Validation of a large justification: 10 participants x 30 budget lines x N invoices per
// line. Each participant is loaded from its kept texts and every line checked, so the time
// should grow linearly with N (compare N = 50, 100 and 200); at N = 200 it should stay well
// under a second. BM_CargarParticipantes loads the same participants without checking them:
// the difference between the two is the cost of the checks themselves. BM_LeerJustificaciones
// reads the participants' justification texts the streamed way, against the tree reading of
// the same texts in the same run (x_arbol, the share of its time).
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "JustificacionGrande.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/TablasJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "model/DatosJustificacion.h"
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

double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_LeerJustificaciones(benchmark::State& st) {
    const TJustificacion j = Preparar(static_cast<int>(st.range(0)));
    const auto leer = [&](auto lectura) {
        const double t0 = Cpu();
        for (int p = 1; p <= j.NumParticipantes(); ++p)
            if (!lectura(j.Participantes().Celda(p, cpaJustificacion), HojasGasto))
                st.SkipWithError("a participant's text did not read");
        return Cpu() - t0;
    };
    double flujo = 0, arbol = 0;
    for (auto _ : st) {
        flujo += leer(LeerDatosJustificacionEnFlujo);
        st.PauseTiming();
        arbol += leer(LeerDatosJustificacionArbol);
        st.ResumeTiming();
    }
    st.counters["x_arbol"] = flujo / arbol;
}
BENCHMARK(BM_LeerJustificaciones)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
