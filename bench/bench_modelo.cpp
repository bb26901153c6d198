// A large justification: 10 participants x 30 budget lines x N invoices per line. Measures
// building it from project data, filling it, saving (encrypted), reopening and producing
// the send form; peak memory is reported as a counter. Saving should grow linearly with N:
// compare the Guardar times for N = 50, 100 and 200.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "JustificacionGrande.h"
#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/XmlEnvio.h"

using namespace vintara;

namespace {

using bench::Rellenar;

TJustificacion Construir() {
    return bench::JustificacionVacia();
}

long PicoMemoriaKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

const std::filesystem::path& Fichero() {
    static const auto f = std::filesystem::temp_directory_path() / "vintara_bench_modelo.zef";
    return f;
}

void BM_Construir(benchmark::State& st) {
    for (auto _ : st) {
        TJustificacion j = Construir();
        benchmark::DoNotOptimize(j.NumParticipantes());
    }
    st.counters["pico_KiB"] = static_cast<double>(PicoMemoriaKiB());
}
BENCHMARK(BM_Construir)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Guardar(benchmark::State& st) {
    TJustificacion j = Construir();
    Rellenar(j, static_cast<int>(st.range(0)));
    for (auto _ : st)
        j.GuardarSolicitud(Fichero());
    st.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Fichero()));
    st.counters["pico_KiB"] = static_cast<double>(PicoMemoriaKiB());
}
BENCHMARK(BM_Guardar)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReabrirYEnvio(benchmark::State& st) {
    {
        TJustificacion j = Construir();
        Rellenar(j, 200);
        j.GuardarSolicitud(Fichero());
    }
    std::size_t largo = 0;
    for (auto _ : st) {
        TJustificacion r = TJustificacion::Abrir("bench", Fichero(), false);
        largo = GenerarXmlEnvio(r.DatosEnvio()).size();
    }
    st.counters["envio_bytes"] = static_cast<double>(largo);
    st.counters["pico_KiB"] = static_cast<double>(PicoMemoriaKiB());
    std::filesystem::remove(Fichero());
}
BENCHMARK(BM_ReabrirYEnvio)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
