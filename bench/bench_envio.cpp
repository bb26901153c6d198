// Packing the send of a large justification (10 participants x 30 lines x 200 invoices),
// step by step: the final print document with the send form attached, its T-FORMS text, and
// the zlib + checksum + sending Base64 of EnviarDatos.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "JustificacionGrande.h"
#include "operations/ConstruirImpreso.h"
#include "operations/ImprimirSolicitud.h"
#include "operations/PresentarJustificacion.h"
#include "server/EmpaquetadoEnvio.h"
#include "storage/EspacioTrabajo.h"

using namespace vintara;

namespace {

constexpr int kFacturas = 200;

struct Datos {
    std::filesystem::path raiz = std::filesystem::temp_directory_path() / "vintara-bench-envio";
    TJustificacion j = bench::JustificacionGrande(kFacturas);
    TOrigenImpreso origen;
    Datos() {
        EspacioTrabajo(raiz).Preparar();
        const TCarpetasImpresion c = CarpetasImpresion(raiz);
        origen = {LectorPlantillasCifradas(c.plantillas, c.clave), c.solicitudes};
    }
};

Datos& D() {
    static Datos d;
    return d;
}

void BM_ImpresoParaEnvio(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(ImpresoParaEnvio(D().j, D().origen, "1234567890"));
}
BENCHMARK(BM_ImpresoParaEnvio)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SerializarTForms(benchmark::State& st) {
    const TXMLTFORMS t = ImpresoParaEnvio(D().j, D().origen, "1234567890");
    for (auto _ : st)
        benchmark::DoNotOptimize(t.SerializarTForms(0));
}
BENCHMARK(BM_SerializarTForms)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EmpaquetarImpreso(benchmark::State& st) {
    const std::string texto = ImpresoParaEnvio(D().j, D().origen, "1234567890").SerializarTForms(0);
    st.counters["MiB"] = static_cast<double>(texto.size()) / (1 << 20);
    for (auto _ : st)
        benchmark::DoNotOptimize(EmpaquetarImpreso(texto));
}
BENCHMARK(BM_EmpaquetarImpreso)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
