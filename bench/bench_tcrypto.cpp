// The encrypted container against its limits on 1, 50 and 200 MB, all measured in this run:
// - files: TCrypto against `openssl enc` with the same cipher (AES-256-CBC, no padding) on
//   the same bytes, both timed in CPU seconds of the process doing the work (the writer's
//   wait for the disk at its fsync is not work; wall times are printed beside);
// - memory: TCrypto's in-memory calls against EVP into a reused, already touched buffer,
//   which is what the cipher itself costs;
// - peak memory of `vintara-cli encrypt` and `decrypt` at each size: it must not grow with it.
// Target: every TCrypto / reference ratio >= 0.85.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ProcesoHijo.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"

using namespace vintara;
using bench::Lanzar;
using bench::ProcesoHijo;
namespace fs = std::filesystem;

namespace {

const int kTamanos[] = {1, 50, 200}; // MB (10^6 bytes: a multiple of the block size)
const char* kClave = "clau";
const char* kClaveHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const char* kIvHex = "0f0e0d0c0b0a09080706050403020100";

size_t Bytes_(int mb) {
    return static_cast<size_t>(mb) * 1000 * 1000;
}

const fs::path& Carpeta() {
    static const fs::path c = [] {
        std::string plantilla = (fs::temp_directory_path() / "bench_tcrypto.XXXXXX").string();
        if (!::mkdtemp(plantilla.data()))
            std::abort();
        return fs::path(plantilla);
    }();
    return c;
}

char Byte(size_t i) {
    return static_cast<char>(i * 2654435761u >> 13);
}

// The content of each size, for the in-memory benchmarks.
const std::string& Datos(int mb) {
    static std::map<int, std::string> datos;
    std::string& d = datos[mb];
    if (d.empty()) {
        d.resize(Bytes_(mb));
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = Byte(i);
    }
    return d;
}

double SegundosCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double SegundosPared() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The plain file and its two encrypted forms (ours, openssl's) of each size, written once.
fs::path Plano(int mb) {
    return Carpeta() / ("pla-" + std::to_string(mb));
}
fs::path NuestroCifrado(int mb) {
    return Carpeta() / ("xifrat-" + std::to_string(mb));
}
fs::path SuCifrado(int mb) {
    return Carpeta() / ("openssl-" + std::to_string(mb));
}

void PrepararFicheros(int mb) {
    if (fs::exists(SuCifrado(mb)))
        return;
    // Written a piece at a time: the peak memory of the programs is measured before this
    // process holds anything big (a child's peak counts what its parent had when it started).
    std::ofstream f(Plano(mb), std::ios::binary);
    std::string trozo(1 << 20, '\0');
    for (size_t hecho = 0; hecho < Bytes_(mb); hecho += trozo.size()) {
        for (size_t i = 0; i < trozo.size(); ++i)
            trozo[i] = Byte(hecho + i);
        f.write(trozo.data(),
                static_cast<std::streamsize>(std::min(trozo.size(), Bytes_(mb) - hecho)));
    }
    f.close();
    TCrypto(kClave).CifrarFichero(Plano(mb), NuestroCifrado(mb));
    // openssl's own ciphertext of the same bytes, for its decryption.
    Lanzar({"openssl", "enc", "-aes-256-cbc", "-nopad", "-K", kClaveHex, "-iv", kIvHex, "-in",
            Plano(mb).string(), "-out", SuCifrado(mb).string()});
}

// Iteration time = CPU seconds; the wall time per iteration goes into a counter.
template <typename F> void MedirEnProceso(benchmark::State& st, int mb, F&& trabajo) {
    double pared = 0;
    for (auto _ : st) {
        const double c0 = SegundosCpu(), p0 = SegundosPared();
        trabajo();
        st.SetIterationTime(SegundosCpu() - c0);
        pared += SegundosPared() - p0;
    }
    st.counters["pared_s"] = benchmark::Counter(pared, benchmark::Counter::kAvgIterations);
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(Bytes_(mb)));
}

void OpensslEnc(benchmark::State& st, bool cifrar) {
    const int mb = static_cast<int>(st.range(0));
    PrepararFicheros(mb);
    const fs::path salida = Carpeta() / "sortida-openssl";
    std::vector<std::string> args = {"openssl",      "enc",
                                     "-aes-256-cbc", "-nopad",
                                     "-K",           kClaveHex,
                                     "-iv",          kIvHex,
                                     "-in",          (cifrar ? Plano(mb) : SuCifrado(mb)).string(),
                                     "-out",         salida.string()};
    if (!cifrar)
        args.insert(args.begin() + 2, "-d");
    double pared = 0;
    for (auto _ : st) {
        const double p0 = SegundosPared();
        const ProcesoHijo h = Lanzar(args);
        pared += SegundosPared() - p0;
        if (!h.ok) {
            st.SkipWithError("openssl enc no s'ha pogut executar");
            break;
        }
        st.SetIterationTime(h.cpu);
    }
    st.counters["pared_s"] = benchmark::Counter(pared, benchmark::Counter::kAvgIterations);
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(Bytes_(mb)));
}

void OpensslCifrar(benchmark::State& st) {
    OpensslEnc(st, true);
}
void OpensslDescifrar(benchmark::State& st) {
    OpensslEnc(st, false);
}

void CifrarFichero(benchmark::State& st) {
    const int mb = static_cast<int>(st.range(0));
    PrepararFicheros(mb);
    TCrypto c(kClave);
    MedirEnProceso(st, mb, [&] { c.CifrarFichero(Plano(mb), Carpeta() / "sortida"); });
}

void DescifrarFichero(benchmark::State& st) {
    const int mb = static_cast<int>(st.range(0));
    PrepararFicheros(mb);
    TCrypto c(kClave);
    MedirEnProceso(st, mb, [&] { c.DescifrarFichero(NuestroCifrado(mb), Carpeta() / "sortida"); });
}

void DescifrarFicheroAMemoria(benchmark::State& st) {
    const int mb = static_cast<int>(st.range(0));
    PrepararFicheros(mb);
    TCrypto c(kClave);
    MedirEnProceso(
        st, mb, [&] { benchmark::DoNotOptimize(c.DescifrarFicheroAMemoria(NuestroCifrado(mb))); });
}

// The cipher alone: EVP into an output buffer that is reused and already touched.
void Evp(benchmark::State& st, bool cifrar) {
    const int mb = static_cast<int>(st.range(0));
    const std::string& d = Datos(mb);
    std::string out(d.size(), '\1');
    unsigned char k[32] = {1}, iv[16] = {2};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    MedirEnProceso(st, mb, [&] {
        EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k, iv, cifrar ? 1 : 0);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int n = 0;
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                         reinterpret_cast<const unsigned char*>(d.data()),
                         static_cast<int>(d.size()));
        benchmark::DoNotOptimize(out.data());
    });
    EVP_CIPHER_CTX_free(ctx);
}

void EvpCifrar(benchmark::State& st) {
    Evp(st, true);
}
void EvpDescifrar(benchmark::State& st) {
    Evp(st, false);
}

void CifrarFlujo(benchmark::State& st) {
    const int mb = static_cast<int>(st.range(0));
    TCrypto c(kClave);
    MedirEnProceso(st, mb, [&] { benchmark::DoNotOptimize(c.CifrarFlujo(Datos(mb))); });
}

void DescifrarFlujo(benchmark::State& st) {
    const int mb = static_cast<int>(st.range(0));
    TCrypto c(kClave);
    const Bytes x = c.CifrarFlujo(Datos(mb));
    MedirEnProceso(st, mb, [&] { benchmark::DoNotOptimize(c.DescifrarFlujo(x)); });
}

// Stamp of a 10 MB document (serialise, convert to cp1252, SHA-256).
void HuellaDocumento(benchmark::State& st) {
    TSolicitud s = TSolicitud::Nueva("AB12-1");
    std::string valor(1000, 'x');
    for (int i = 0; i < 10000; ++i)
        s.PonerTabla("t" + std::to_string(i), {{valor}});
    for (auto _ : st)
        benchmark::DoNotOptimize(s.CalcularHuella());
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * 10'000'000));
}

void Tamanos(benchmark::internal::Benchmark* b) {
    for (int mb : kTamanos)
        b->Arg(mb);
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(OpensslCifrar)->Apply(Tamanos);
BENCHMARK(CifrarFichero)->Apply(Tamanos);
BENCHMARK(OpensslDescifrar)->Apply(Tamanos);
BENCHMARK(DescifrarFichero)->Apply(Tamanos);
BENCHMARK(DescifrarFicheroAMemoria)->Apply(Tamanos);
BENCHMARK(EvpCifrar)->Apply(Tamanos);
BENCHMARK(CifrarFlujo)->Apply(Tamanos);
BENCHMARK(EvpDescifrar)->Apply(Tamanos);
BENCHMARK(DescifrarFlujo)->Apply(Tamanos);
BENCHMARK(HuellaDocumento)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Informe : benchmark::ConsoleReporter {
        std::map<std::string, double> cpu, pared; // seconds per iteration
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const auto& r : runs) {
                if (r.error_occurred || r.iterations == 0)
                    continue;
                cpu[r.benchmark_name()] = r.real_accumulated_time / r.iterations;
                if (auto it = r.counters.find("pared_s"); it != r.counters.end())
                    pared[r.benchmark_name()] = it->second;
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } informe;

    // Peak memory of whole runs of the command line: the same at every size when streamed.
    std::printf("Memòria màxima (KiB):\n");
    for (int mb : kTamanos) {
        PrepararFicheros(mb);
        const fs::path x = Carpeta() / "cli-xifrat", p = Carpeta() / "cli-pla";
        const ProcesoHijo e = Lanzar({VINTARA_CLI, "encrypt", Plano(mb).string(), x.string()});
        const ProcesoHijo d = Lanzar({VINTARA_CLI, "decrypt", x.string(), p.string()});
        const ProcesoHijo o =
            Lanzar({"openssl", "enc", "-aes-256-cbc", "-nopad", "-K", kClaveHex, "-iv", kIvHex,
                    "-in", Plano(mb).string(), "-out", x.string()});
        std::printf("  %4d MB: vintara-cli encrypt %ld%s, decrypt %ld%s; openssl enc %ld\n", mb,
                    e.maxrss, e.ok ? "" : " (ha fallat)", d.maxrss, d.ok ? "" : " (ha fallat)",
                    o.maxrss);
    }
    benchmark::RunSpecifiedBenchmarks(&informe);

    // Throughput of TCrypto as a share of the reference's: >= 0.85 is the target.
    std::printf("\nTCrypto / referència (temps de CPU; entre parèntesis, temps real):\n");
    auto ratio = [&](const char* nuestro, const char* referencia, int mb) {
        const std::string a = std::string(nuestro) + "/" + std::to_string(mb) + "/manual_time";
        const std::string b = std::string(referencia) + "/" + std::to_string(mb) + "/manual_time";
        if (!informe.cpu.count(a) || !informe.cpu.count(b) || informe.cpu[a] <= 0)
            return;
        std::printf("  %-26s / %-18s %4d MB: %5.2f", nuestro, referencia, mb,
                    informe.cpu[b] / informe.cpu[a]);
        if (informe.pared[a] > 0)
            std::printf("  (%.2f)", informe.pared[b] / informe.pared[a]);
        std::printf("\n");
    };
    for (int mb : kTamanos) {
        ratio("CifrarFichero", "OpensslCifrar", mb);
        ratio("DescifrarFichero", "OpensslDescifrar", mb);
        ratio("DescifrarFicheroAMemoria", "OpensslDescifrar", mb);
        ratio("CifrarFlujo", "EvpCifrar", mb);
        ratio("DescifrarFlujo", "EvpDescifrar", mb);
    }

    std::error_code ec;
    fs::remove_all(Carpeta(), ec);
    benchmark::Shutdown();
    return 0;
}
