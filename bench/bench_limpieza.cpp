// What every start pays before its first window: the leftovers of killed runs removed from a
// workspace whose documents all carry an attachment (so each has a non-empty folder).
// 5 documents of 10 participants x 30 lines x N invoices. Target: it must not grow with N
// (s_por_MiB falls as N grows), as only each document's stored attachment name is needed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "JustificacionGrande.h"
#include "printing/AdjuntoMemoria.h"
#include "shell/LimpiezaArranque.h"
#include "storage/EspacioTrabajo.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

constexpr int kDocumentos = 5;

struct Espacio {
    EspacioTrabajo e;
    double mib = 0;
    explicit Espacio(int n)
        : e(fs::temp_directory_path() /
            ("vintara-bench-limpieza-" + std::to_string(::getpid()) + "-" + std::to_string(n))) {
        e.Preparar();
        TJustificacion j = bench::JustificacionGrande(n);
        j.PonerCampo("ruta", "memòria final.pdf");
        for (int d = 0; d < kDocumentos; ++d) {
            const std::string nombre = "doc" + std::to_string(d);
            j.GuardarSolicitud(e.Documento(nombre));
            const fs::path carpeta = CarpetaAdjuntos(e.RutaSolicitudes(), nombre);
            fs::create_directories(carpeta);
            std::ofstream(carpeta / "memòria final.pdf") << "%PDF-1.4\n";
            mib += static_cast<double>(fs::file_size(e.Documento(nombre))) / (1 << 20);
        }
    }
    ~Espacio() {
        std::error_code ec;
        fs::remove_all(e.Raiz(), ec);
    }
};

void BM_LimpiarRestos(benchmark::State& st) {
    const Espacio espacio(static_cast<int>(st.range(0)));
    for (auto _ : st)
        LimpiarRestos(espacio.e);
    st.counters["MiB"] = espacio.mib;
}
BENCHMARK(BM_LimpiarRestos)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
