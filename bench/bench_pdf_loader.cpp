// Loading a 15 MB PDF with 10,000 objects (pages, content streams and their lengths given
// by reference, so every length is read on the spot) from a file and from memory. The
// baseline reads the same file's bytes only: the loader's cost is the ratio between them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "printing/pdf/TLibPDF.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;

namespace {

constexpr int kPaginas = 3332; // 1 catalog + 1 page tree + 3 objects per page = 9998 + 2
constexpr std::size_t kBytesFlujo = 4400;

// Builds the whole document in one string, so pdf.size() at any moment is the file offset of the
// next byte; the cross-reference table rests on that.
std::string GenerarPDF() {
    std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    // Indexed by object number: slot 0 stays unused for the table's free entry, and the last
    // page's length object, 9998, falls in the last slot.
    std::vector<std::size_t> desp(2 + 3 * kPaginas + 1);
    // The offset must be taken before the object is appended, so that it points at its "N 0 obj"
    // header.
    const auto objeto = [&](int n, const std::string& cuerpo) {
        desp[n] = pdf.size();
        pdf += std::to_string(n) + " 0 obj\n" + cuerpo + "\nendobj\n";
    };
    objeto(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string hijos;
    // Page p takes three consecutive numbers from 3 + 3p: page, content, length. Page 0 is 3, 4, 5
    // and page 1 starts at 6.
    for (int p = 0; p < kPaginas; ++p)
        hijos += std::to_string(3 + 3 * p) + " 0 R ";
    objeto(2, "<< /Type /Pages /Count " + std::to_string(kPaginas) + " /Kids [" + hijos + "] >>");
    std::string contenido;
    for (int l = 0; contenido.size() < kBytesFlujo; ++l)
        contenido += "BT /F1 10 Tf 72 " + std::to_string(760 - l % 60 * 12) +
                     " Td (Linia de prova de la memoria) Tj ET\n";
    // The loop stops at the first whole line past the limit; cutting back makes the stream exactly
    // as long as its length object says.
    contenido.resize(kBytesFlujo);
    for (int p = 0; p < kPaginas; ++p) {
        const int n = 3 + 3 * p;
        objeto(n, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] /Contents " +
                      std::to_string(n + 1) +
                      " 0 R /Resources << /Font << /F1 << /Type /Font "
                      "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
        // The length object comes after the stream that needs it, so a reader has to look ahead
        // through the table. The line break before endstream is not counted in it.
        objeto(n + 1, "<< /Length " + std::to_string(n + 2) + " 0 R >>\nstream\n" + contenido +
                          "\nendstream");
        objeto(n + 2, std::to_string(kBytesFlujo));
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(desp.size()) + "\n0000000000 65535 f \n";
    char linea[32];
    for (std::size_t n = 1; n < desp.size(); ++n) {
        // Each entry must take exactly 20 bytes, the space before the line break included, as
        // readers may find entry n by multiplication.
        std::snprintf(linea, sizeof linea, "%010zu 00000 n \n", desp[n]);
        pdf += linea;
    }
    pdf += "trailer\n<< /Size " + std::to_string(desp.size()) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

const std::string& Pdf() {
    static const std::string pdf = GenerarPDF();
    return pdf;
}

const std::filesystem::path& Fichero() {
    static const auto ruta = [] {
        auto r = std::filesystem::temp_directory_path() / "vintara_bench_pdf_loader.pdf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(r, std::ios::binary) << Pdf();
        return r;
    }();
    return ruta;
}

void Contadores(benchmark::State& st) {
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * Pdf().size()));
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // The peak belongs to the whole process and never falls, so a benchmark also shows what
    // earlier ones reached.
    st.counters["pico_KiB"] = static_cast<double>(u.ru_maxrss);
    st.counters["MB_fichero"] = static_cast<double>(Pdf().size()) / (1024.0 * 1024.0);
}

void BM_LeerBytes(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(LeerFichero(Fichero()).size());
    Contadores(st);
}
BENCHMARK(BM_LeerBytes)->Unit(benchmark::kMillisecond);

void BM_CargarFichero(benchmark::State& st) {
    for (auto _ : st) {
        // Built anew on each iteration, so its destruction is timed too.
        TLibPDF lib(Fichero());
        benchmark::DoNotOptimize(lib.PDF().Tabla().Cantidad());
    }
    Contadores(st);
}
BENCHMARK(BM_CargarFichero)->Unit(benchmark::kMillisecond);

void BM_CargarMemoria(benchmark::State& st) {
    for (auto _ : st) {
        TLibPDF lib(TLibPDF::Memoria{Pdf()});
        benchmark::DoNotOptimize(lib.PDF().Tabla().Cantidad());
    }
    Contadores(st);
}
BENCHMARK(BM_CargarMemoria)->Unit(benchmark::kMillisecond);

} // namespace
