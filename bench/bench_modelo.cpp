// A large justification: 10 participants x 30 budget lines x N invoices per line. Measures
// building it from project data, filling it, saving (encrypted), reopening and producing
// the send form; peak memory is reported as a counter. Saving should grow linearly with N:
// compare the Guardar times for N = 50, 100 and 200.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/XmlEnvio.h"

using namespace vintara;

namespace {

constexpr int kParticipantes = 10;
constexpr int kLineas = 30;

std::string ProyectoGrande() {
    std::string x = "<projectes><projecte><codiproj>BEN12-0001</codiproj><admetparcials>S"
                    "</admetparcials><feder>N</feder><annexaltresajuts>S</annexaltresajuts>"
                    "<participants>";
    for (int p = 0; p < kParticipantes; ++p) {
        x += "<participant><codipart>P" + std::to_string(p) + "</codipart><tipuspart>" +
             (p == 0 ? "Sol·licitant" : "Participant") + "</tipuspart><nom>Empresa " +
             std::to_string(p) + "</nom><nif>B0000000" + std::to_string(p) +
             "</nif><fases><fase><iniciinv>01/01/2011</iniciinv><fiinv>31/12/2011</fiinv>"
             "<pressupost>";
        for (int l = 0; l < kLineas; ++l)
            x += "<catcon><categoria>Categoria " + std::to_string(l % 5) +
                 "</categoria><concepte>Concepte de despesa " + std::to_string(l) +
                 "</concepte><tipusdetall>Factures</tipusdetall><unitatsaprov>0</unitatsaprov>"
                 "<costsubven>1000.00</costsubven></catcon>";
        x += "</pressupost></fase></fases></participant>";
    }
    return x + "</participants></projecte></projectes>";
}

TJustificacion Construir() {
    return TJustificacion::Nueva("bench", NormalizarProyecto(TXml::Leer(ProyectoGrande())), false);
}

void Rellenar(TJustificacion& j, int facturas) {
    for (int p = 1; p <= j.NumParticipantes(); ++p) {
        j.CargarParticipante(p);
        for (auto& l : j.Lineas())
            for (int f = 0; f < facturas; ++f)
                AnadirALista(l, ListaGasto::Facturas,
                             {"", "F" + std::to_string(f), "B12345678", "Proveïdor S.L.",
                              "15/03/2011", "Material divers per al projecte", "1.000,00", "800,00",
                              "210,00", "168,00", "968,00", "20/03/2011", "SI", "", "0,00", "NO"});
        (void)j.GuardarParticipant(p, false);
    }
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
