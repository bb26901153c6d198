// Peak memory of the command line on the large justification (10 participants x 30 budget
// lines x N invoices per line), each command run whole as a child process and read from its
// ru_maxrss. The goal: no command peaks above 3 x the decrypted document.
// Counters: pico_MiB (the child's peak), doc_MiB (the decrypted document), x_doc (peak /
// document) and x_meta (peak / 3 x document; <= 1 meets it), cpu_s (the child's CPU seconds).
// Encrypt and decrypt are measured by bench_tcrypto.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "JustificacionGrande.h"
#include "ProcesoHijo.h"
#include "storage/EspacioTrabajo.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

constexpr int kTamanos[] = {50, 200};
constexpr std::uintmax_t kCabeceraContenedor = 24; // salt and IV: the rest is as long as plain

const EspacioTrabajo& Espacio() {
    // One folder per run, gone when the run ends.
    struct Carpeta {
        EspacioTrabajo e{fs::temp_directory_path() /
                         ("vintara-bench-memoria-" + std::to_string(::getpid()))};
        Carpeta() { e.Preparar(); }
        ~Carpeta() {
            std::error_code ec;
            fs::remove_all(e.Raiz(), ec);
        }
    };
    static const Carpeta c;
    return c.e;
}

std::string Nombre(int n) {
    return "memoria" + std::to_string(n);
}

// The document of that size, saved once; its decrypted size. It is built in a forked child:
// a child started by posix_spawn shares this process's memory until its exec, and Linux
// carries the peak of that memory into the child's ru_maxrss, so this process must never
// hold a large justification itself.
std::uintmax_t Documento(int n) {
    const fs::path f = Espacio().Documento(Nombre(n));
    if (!fs::exists(f)) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int codigo = 0;
            try {
                bench::JustificacionGrande(n).GuardarSolicitud(f);
            } catch (...) {
                codigo = 1;
            }
            std::_Exit(codigo);
        }
        int estado = 0;
        if (pid < 0 || ::waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado) ||
            WEXITSTATUS(estado) != 0)
            throw std::runtime_error("no s'ha pogut crear el document de mida " +
                                     std::to_string(n));
    }
    return fs::file_size(f) - kCabeceraContenedor;
}

// One invoice in a file to import: the columns under the window's titles.
fs::path FacturaCsv() {
    const fs::path f = Espacio().Raiz() / "factura.csv";
    if (!fs::exists(f)) {
        std::ofstream o(f);
        o << "Num. factura;NIF Proveïdor;Proveïdor;Data factura;Detall factura;Import base;"
             "Import imputat;Import IVA;Import imputat IVA;Import presentat;Data pagament;Pagat;"
             "Observacions;% altres ajuts;Fora Termini\n"
             "FM1;B12345678;Proveïdor S.L.;15/03/2011;Material;1.000,00;800,00;210,00;168,00;"
             "968,00;20/03/2011;SI;;0,00;NO\n";
    }
    return f;
}

struct Orden {
    const char* nombre;
    // Arguments after the command's name; the document's name is put where "%" is.
    std::vector<std::string> args;
    // Exit codes that count as a run (validate answers 3 when it lists errors).
    std::vector<int> codigos;
    bool modifica = false; // runs on a copy of the document
};

const Orden kOrdenes[] = {
    {"validate", {"validate", "--paper", "%"}, {0, 3}},
    {"tforms", {"tforms", "%", "--paper"}, {0}},
    {"send-form", {"send-form", "%"}, {0}},
    {"import", {"import", "%", "1", "1", "", "--list", "factures"}, {0}, true},
};

void Medir(benchmark::State& st, const Orden& o, int n) {
    const std::uintmax_t plano = Documento(n);
    std::string nombre = Nombre(n);
    if (o.modifica) { // the saved size must stay the same from one run to the next
        nombre += "-copia";
        fs::copy_file(Espacio().Documento(Nombre(n)), Espacio().Documento(nombre),
                      fs::copy_options::overwrite_existing);
    }
    std::vector<std::string> args = {VINTARA_CLI, "--home", Espacio().Raiz().string()};
    for (const std::string& a : o.args)
        args.push_back(a == "%" ? nombre : a.empty() ? FacturaCsv().string() : a);
    bench::ProcesoHijo h;
    for (auto _ : st) {
        h = bench::Lanzar(args);
        st.SetIterationTime(h.cpu);
    }
    if (std::find(o.codigos.begin(), o.codigos.end(), h.codigo) == o.codigos.end()) {
        st.SkipWithError(("vintara-cli " + std::string(o.nombre) + " ha acabat amb el codi " +
                          std::to_string(h.codigo))
                             .c_str());
        return;
    }
    const double pico = static_cast<double>(h.maxrss) * 1024;
    const double doc = static_cast<double>(plano);
    st.counters["pico_MiB"] = pico / (1 << 20);
    st.counters["doc_MiB"] = doc / (1 << 20);
    st.counters["x_doc"] = pico / doc;
    st.counters["x_meta"] = pico / (3 * doc);
    st.counters["cpu_s"] = h.cpu;
}

[[maybe_unused]] const int registro = [] {
    for (int n : kTamanos)
        for (const Orden& o : kOrdenes)
            benchmark::RegisterBenchmark(
                ("BM_Memoria_" + std::string(o.nombre) + "/" + std::to_string(n)).c_str(),
                [&o, n](benchmark::State& st) { Medir(st, o, n); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseManualTime();
    return 0;
}();

} // namespace
