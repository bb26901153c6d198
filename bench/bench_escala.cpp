// The document pipeline at growing size: 10 participants x 30 budget lines x N invoices per
// line, N = 25, 50, 100, 200, 400. Every operation is measured at every N next to the
// yardsticks of the same bytes measured in the same run, so that the readings compare on any
// machine:
//   ref_guardar_s  one parse + SHA-256 + AES-256-CBC encryption of the saved document's bytes
//   ref_abrir_s    AES-256-CBC decryption + one parse of them
// Counters: s (CPU seconds per operation), x_ref (against its yardstick), and for the goals at
// N = 200 (save <= 1.6 x ref_guardar, open <= 1.5 x ref_abrir, validate <= 0.8 x ref_guardar,
// print and send <= 4 x ref_guardar, close check <= 10 ms, adding the Nth invoice as cheap as
// the first) x_meta (<= 1 meets it). pico_MiB is the process's peak resident memory so far.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "JustificacionGrande.h"
#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "operations/ConstruirImpreso.h"
#include "operations/ImprimirSolicitud.h"
#include "operations/PresentarJustificacion.h"
#include "storage/Documento.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Xml.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

constexpr int kTamanos[] = {25, 50, 100, 200, 400};

double PicoMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU seconds: on a machine shared with other work they are the steadier reading.
template <typename F> double Segundos(F f) {
    const double t0 = Cpu();
    f();
    return Cpu() - t0;
}

const fs::path& Raiz() {
    // One folder per run: two runs at once must not save over each other's document. It
    // goes when the run ends.
    struct Carpeta {
        fs::path ruta =
            fs::temp_directory_path() / ("vintara-bench-escala-" + std::to_string(::getpid()));
        Carpeta() { EspacioTrabajo(ruta).Preparar(); }
        ~Carpeta() {
            std::error_code ec;
            fs::remove_all(ruta, ec);
        }
    };
    static const Carpeta c;
    return c.ruta;
}

fs::path Fichero() {
    return Raiz() / "escala.zef";
}

const TOrigenImpreso& Origen() {
    static const TOrigenImpreso o = [] {
        const TCarpetasImpresion c = CarpetasImpresion(Raiz());
        return TOrigenImpreso{LectorPlantillasCifradas(c.plantillas, c.clave), c.solicitudes};
    }();
    return o;
}

// The justification of one size, saved once; one size is kept at a time, so that the peak
// memory reads as that size's.
struct Muestra {
    int n = 0;
    std::optional<TJustificacion> j;
    std::string plano; // the saved document's XML, as encrypted
    double refGuardar = 0, refAbrir = 0;
};

void CifrarAes(const std::string& plano, std::string& salida, bool cifrar) {
    static const unsigned char clave[32] = {1, 2, 3}, iv[16] = {4, 5, 6};
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(c, EVP_aes_256_cbc(), nullptr, clave, iv, cifrar ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(c, 0);
    salida.resize(plano.size());
    int n = 0;
    const int largo = static_cast<int>(plano.size() / 16 * 16);
    EVP_CipherUpdate(c, reinterpret_cast<unsigned char*>(salida.data()), &n,
                     reinterpret_cast<const unsigned char*>(plano.data()), largo);
    EVP_CIPHER_CTX_free(c);
}

Muestra& Tamano(int n) {
    static Muestra m;
    if (m.n == n)
        return m;
    m.j.reset();
    m.plano.clear();
    m.j.emplace(bench::JustificacionGrande(n));
    m.n = n;
    m.j->GuardarSolicitud(Fichero());
    m.plano = m.j->XmlActual();
    std::string cifrado, descifrado;
    double mejorG = 1e9, mejorA = 1e9;
    for (int i = 0; i < 3; ++i) {
        mejorG = std::min(mejorG, Segundos([&] {
                              benchmark::DoNotOptimize(TXml::LeerPropio(m.plano).Raiz());
                              unsigned char d[SHA256_DIGEST_LENGTH];
                              SHA256(reinterpret_cast<const unsigned char*>(m.plano.data()),
                                     m.plano.size(), d);
                              CifrarAes(m.plano, cifrado, true);
                          }));
        mejorA = std::min(mejorA, Segundos([&] {
                              CifrarAes(cifrado, descifrado, false);
                              benchmark::DoNotOptimize(TXml::LeerPropio(m.plano).Raiz());
                          }));
    }
    m.refGuardar = mejorG;
    m.refAbrir = mejorA;
    return m;
}

enum class Op { Guardar, Abrir, Validar, Imprimir, Enviar, SinCambios, AnadirFactura };

struct Meta {
    double factor; // of the yardstick (seconds when absoluto)
    bool abrir = false, absoluto = false;
};

Meta MetaDe(Op op) {
    switch (op) {
    case Op::Guardar:
        return {1.6};
    case Op::Abrir:
        return {1.5, true};
    case Op::Validar:
        return {0.8};
    case Op::Imprimir:
    case Op::Enviar:
        return {4.0};
    case Op::SinCambios:
        return {0.010, false, true};
    case Op::AnadirFactura:
        return {0};
    }
    return {0};
}

double Operacion(Op op, Muestra& m) {
    TJustificacion& j = *m.j;
    switch (op) {
    case Op::Guardar:
        return Segundos([&] { j.GuardarSolicitud(Fichero()); });
    case Op::Abrir:
        return Segundos([&] {
            TJustificacion r = TJustificacion::Abrir("bench", Fichero(), false);
            benchmark::DoNotOptimize(r.NumParticipantes());
        });
    case Op::Validar: {
        const TEstadoVentana v = EstadoAlAbrir(j, false, false);
        return Segundos([&] {
            TListaErrores l;
            ValidarSolicitud(j, v, "/nonexistent", l);
            benchmark::DoNotOptimize(l.Entradas().size());
        });
    }
    case Op::Imprimir:
        // The T-FORMS text as vintara-cli tforms writes it, page by page.
        return Segundos([&] {
            std::size_t bytes = 0;
            TEscritorTForms t([&bytes](std::string_view p) { bytes += p.size(); });
            EscribirImpreso(j, Origen(), ModoImpreso::Definitivo, "0000000001", t);
            t.Terminar();
            benchmark::DoNotOptimize(bytes);
        });
    case Op::Enviar:
        // What a send posts, packed as it is written.
        return Segundos([&] {
            benchmark::DoNotOptimize(
                EmpaquetarImpresoParaEnvio(j, Origen(), "0000000001").xml.size());
        });
    case Op::SinCambios: {
        // Measured on a saved justification: what a window closed without edits asks.
        (void)j.GuardarParticipant(j.ParticipanteActual());
        j.GuardarSolicitud(Fichero());
        bool sin = false;
        const double s = Segundos(
            [&] { sin = j.ParticipanteSinCambios(j.ParticipanteActual()) && j.SinCambios(); });
        if (!sin)
            throw std::logic_error("a saved justification must read as unchanged");
        return s;
    }
    case Op::AnadirFactura:
        break;
    }
    return 0;
}

std::vector<std::string> Factura(int f) {
    return {"",           "F" + std::to_string(f),
            "B12345678",  "Proveïdor S.L.",
            "15/03/2011", "Material divers per al projecte",
            "1.000,00",   "800,00",
            "210,00",     "168,00",
            "968,00",     "20/03/2011",
            "SI",         "",
            "0,00",       "NO"};
}

// The (N+1)th invoice added to a line that holds N, against the first added to an empty copy
// of the same line; each added invoice is removed again outside the measure.
void MedirAnadirFactura(benchmark::State& st, Muestra& m) {
    TLineaGasto& llena = m.j->Lineas().front();
    TLineaGasto vacia = llena;
    vacia.facturas.Vaciar();
    vacia.RecalcularFacturas();
    double enesima = 0, primera = 0;
    for (auto _ : st) {
        enesima += Segundos([&] { AnadirALista(llena, ListaGasto::Facturas, Factura(9999)); });
        primera += Segundos([&] { AnadirALista(vacia, ListaGasto::Facturas, Factura(9999)); });
        st.PauseTiming();
        EliminarDeLista(llena, ListaGasto::Facturas, llena.facturas.NumFilas() - 1);
        EliminarDeLista(vacia, ListaGasto::Facturas, 1);
        st.ResumeTiming();
    }
    const double it = static_cast<double>(st.iterations());
    st.counters["s"] = enesima / it;
    st.counters["primera_s"] = primera / it;
    st.counters["x_meta"] = enesima / primera;
}

void Medir(benchmark::State& st, Op op, int n) {
    Muestra& m = Tamano(n);
    if (op == Op::Abrir && fs::file_size(Fichero()) > TamanoMaximoDocumento) {
        st.SkipWithError("over the largest document that opens (TamanoMaximoDocumento)");
        return;
    }
    if (op == Op::AnadirFactura) {
        MedirAnadirFactura(st, m);
    } else {
        double total = 0;
        for (auto _ : st) {
            const double s = Operacion(op, m);
            total += s;
            st.SetIterationTime(s);
        }
        const Meta meta = MetaDe(op);
        const double s = total / static_cast<double>(st.iterations());
        const double ref = meta.abrir ? m.refAbrir : m.refGuardar;
        st.counters["s"] = s;
        st.counters["x_ref"] = s / ref;
        st.counters["x_meta"] = meta.absoluto ? s / meta.factor : s / (meta.factor * ref);
    }
    st.counters["ref_guardar_s"] = m.refGuardar;
    st.counters["ref_abrir_s"] = m.refAbrir;
    st.counters["MiB"] = static_cast<double>(m.plano.size()) / (1 << 20);
    st.counters["pico_MiB"] = PicoMiB();
}

[[maybe_unused]] const int registro = [] {
    const std::pair<const char*, Op> ops[] = {{"Guardar", Op::Guardar},
                                              {"Abrir", Op::Abrir},
                                              {"Validar", Op::Validar},
                                              {"Imprimir", Op::Imprimir},
                                              {"Enviar", Op::Enviar},
                                              {"SinCambios", Op::SinCambios},
                                              {"AnadirFactura", Op::AnadirFactura}};
    for (int n : kTamanos)
        for (const auto& [nombre, op] : ops) {
            auto* b = benchmark::RegisterBenchmark(
                ("BM_Escala_" + std::string(nombre) + "/" + std::to_string(n)).c_str(),
                [op = op, n](benchmark::State& st) { Medir(st, op, n); });
            b->Unit(benchmark::kMillisecond)->Iterations(op == Op::AnadirFactura ? 20 : 2);
            if (op != Op::AnadirFactura)
                b->UseManualTime();
        }
    return 0;
}();

} // namespace
