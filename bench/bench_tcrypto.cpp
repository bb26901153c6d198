// TCrypto against plain AES-256-CBC through OpenSSL's EVP interface on the same 64 MiB:
// the container does the same work, so the ratio should stay near 1 (target >= 0.85).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/Documento.h"
#include "storage/TCrypto.h"

using namespace vintara;

namespace {

constexpr size_t kTamano = 64u << 20;

const std::string& Datos() {
    static const std::string d = [] {
        std::string s(kTamano, '\0');
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<char>(i * 2654435761u >> 13);
        return s;
    }();
    return d;
}

void OpenSSLCbc(benchmark::State& st) {
    const std::string& d = Datos();
    unsigned char k[32] = {1}, iv[16] = {2};
    for (auto _ : st) {
        // A fresh output buffer each time, as TCrypto returns one: the same work.
        std::unique_ptr<char[]> out(new char[d.size() + 16]);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k, iv);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int n = 0;
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.get()), &n,
                          reinterpret_cast<const unsigned char*>(d.data()),
                          static_cast<int>(d.size()));
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(out.get());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * d.size()));
}

void OpenSSLCbcDescifrar(benchmark::State& st) {
    const std::string& d = Datos();
    unsigned char k[32] = {1}, iv[16] = {2};
    for (auto _ : st) {
        std::unique_ptr<char[]> out(new char[d.size() + 16]);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k, iv);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int n = 0;
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.get()), &n,
                          reinterpret_cast<const unsigned char*>(d.data()),
                          static_cast<int>(d.size()));
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(out.get());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * d.size()));
}

void Cifrar(benchmark::State& st) {
    TCrypto c("clau");
    for (auto _ : st)
        benchmark::DoNotOptimize(c.CifrarFlujo(Datos()));
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kTamano));
}

void Descifrar(benchmark::State& st) {
    TCrypto c("clau");
    const Bytes x = c.CifrarFlujo(Datos());
    for (auto _ : st)
        benchmark::DoNotOptimize(c.DescifrarFlujo(x));
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kTamano));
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

} // namespace

BENCHMARK(OpenSSLCbc)->Unit(benchmark::kMillisecond);
BENCHMARK(Cifrar)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSSLCbcDescifrar)->Unit(benchmark::kMillisecond);
BENCHMARK(Descifrar)->Unit(benchmark::kMillisecond);
BENCHMARK(HuellaDocumento)->Unit(benchmark::kMillisecond);

// Prints TCrypto's throughput as a share of OpenSSL's, measured in this same run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Informe : benchmark::ConsoleReporter {
        std::map<std::string, double> bps;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const auto& r : runs)
                if (auto it = r.counters.find("bytes_per_second"); it != r.counters.end())
                    bps[r.benchmark_name()] = it->second;
            ConsoleReporter::ReportRuns(runs);
        }
    } informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    auto ratio = [&](const char* a, const char* b) {
        if (informe.bps.count(a) && informe.bps.count(b) && informe.bps[b] > 0)
            std::printf("%s / %s = %.2f\n", a, b, informe.bps[a] / informe.bps[b]);
    };
    ratio("Cifrar", "OpenSSLCbc");
    ratio("Descifrar", "OpenSSLCbcDescifrar");
    benchmark::Shutdown();
    return 0;
}
