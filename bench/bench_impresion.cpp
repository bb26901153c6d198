// Printing a justification.
// BM_FilasFactura: the invoice rows of one detail sheet (the installed page template) for N
// invoices; BM_ConstruirImpreso: the whole print document of a participant with N invoices
// (send form, barcode, every page parsed). Both should grow linearly with N: compare
// N = 1000, 5000 and 20000 (and the BigO line).
// BM_Impresion: real prints through the converter (when Java and the built jars are there),
// INT12-0002 and a 10 x 30 x 25 justification, side by side with their parts (see below).
#include <benchmark/benchmark.h>

#if VINTARA_BENCH_VISTA
#include <QApplication>
#include <QElapsedTimer>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollArea>

#include "printing/gui/TFVistaPdf.h"
#endif

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "JustificacionGrande.h"
#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"
#include "operations/ConstruirImpreso.h"
#include "printing/ConversorResidente.h"
#include "printing/OpcionMemoriaJava.h"
#include "printing/RellenarPlantilla.h"
#include "printing/TrabajoConversor.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Procesos.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

const fs::path Fuentes = fs::path(__FILE__).parent_path().parent_path();

fs::path Recursos() {
    if (const char* r = std::getenv("VINTARA_RECURSOS"); r && *r)
        return r;
    return Fuentes / "resources";
}

std::string Leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TOrigenImpreso Origen() {
    return {[](const std::string& base) {
                return TextoPlantilla(Leer(Recursos() / "Plantillas" / (base + ".xml")));
            },
            "/nonexistent"};
}

std::vector<std::string> Factura(int f) {
    return {"",           "F" + std::to_string(f),
            "B12345678",  "Proveïdor " + std::to_string(f % 97) + " S.L.",
            "15/03/2011", "Material divers per al projecte & altres",
            "1.000,00",   "800,00",
            "210,00",     "168,00",
            "968,00",     "20/03/2011",
            "SI",         "",
            "0,00",       "NO"};
}

void BM_FilasFactura(benchmark::State& st) {
    const std::string pagina =
        TextoPlantilla(Leer(Recursos() / "Plantillas" / "VNTA12_formulari_pag3.xml"));
    const auto n = static_cast<int>(st.range(0));
    std::vector<std::vector<std::string>> filas;
    for (int f = 0; f < n; ++f) {
        auto v = Factura(f);
        v.erase(v.begin());
        filas.push_back(std::move(v));
    }
    std::size_t bytes = 0;
    for (auto _ : st) {
        const std::string r = RellenarFilas(
            pagina, "factures", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, filas);
        bytes = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    st.counters["bytes_pagina"] = static_cast<double>(bytes);
    st.SetComplexityN(n);
}
BENCHMARK(BM_FilasFactura)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

std::string ProyectoUnaLinea() {
    return "<projectes><projecte><codiproj>BEN12-0001</codiproj><titolproj>Projecte</titolproj>"
           "<admetparcials>S</admetparcials><feder>S</feder><annexaltresajuts>S"
           "</annexaltresajuts><participants><participant><codipart>P0</codipart><tipuspart>"
           "Sol·licitant</tipuspart><nom>Empresa</nom><nif>B00000000</nif><fases><fase>"
           "<iniciinv>01/01/2011</iniciinv><fiinv>31/12/2011</fiinv><pressupost><catcon>"
           "<categoria>Inversions</categoria><concepte>Material</concepte><tipusdetall>Factures"
           "</tipusdetall><unitatsaprov>0</unitatsaprov><costsubven>1000000.00</costsubven>"
           "</catcon></pressupost></fase></fases></participant></participants></projecte>"
           "</projectes>";
}

void BM_ConstruirImpreso(benchmark::State& st) {
    const auto n = static_cast<int>(st.range(0));
    TJustificacion j =
        TJustificacion::Nueva("bench", NormalizarProyecto(TXml::Leer(ProyectoUnaLinea())), false);
    for (int f = 0; f < n; ++f)
        AnadirALista(j.Lineas()[0], ListaGasto::Facturas, Factura(f));
    (void)j.GuardarParticipant(1, false);
    const TOrigenImpreso origen = Origen();
    std::size_t bytes = 0;
    for (auto _ : st) {
        const TXMLTFORMS t = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, "0000000001");
        bytes = 0;
        for (std::size_t i = 0; i < t.NumeroDocumentos(); ++i)
            bytes += t.Documento(i).texto.size();
    }
    st.counters["bytes_paginas"] = static_cast<double>(bytes);
    st.SetComplexityN(n);
}
BENCHMARK(BM_ConstruirImpreso)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

TJustificacion Int120002() {
    return TJustificacion::Nueva(
        "bench",
        NormalizarProyecto(
            TXml::Leer(Leer(Fuentes / "tests" / "fixtures" / "proyectos" / "INT12-0002.xml"))),
        false);
}

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// CPU seconds of the processes started and waited for so far.
double CpuHijos() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Wall and CPU time of one measured piece, added over the iterations.
struct Medida {
    double pared = 0, cpu = 0;
    template <typename F> void Medir(F f) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuHijos();
        f();
        pared += Segundos(t0);
        cpu += CpuHijos() - c0;
    }
};

// The Java command, when it and the built converter are there (else the benchmark is
// skipped), and a fresh workspace for the prints.
std::optional<fs::path> PrepararImpresion(benchmark::State& st, const TSistemaLocal& sistema,
                                          fs::path& raiz) {
    const auto java = sistema.BuscarPrograma("java");
    char exe[4096] = {};
    const ssize_t l = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    const fs::path jars = l > 0 ? fs::path(exe).parent_path().parent_path() / "java" : fs::path();
    if (!java || !fs::exists(jars / "Conversor.jar")) {
        st.SkipWithError("Java or the converter's jars are missing");
        return std::nullopt;
    }
    raiz = fs::temp_directory_path() / ("vintara-bench-" + std::to_string(::getpid()));
    EspacioTrabajo(raiz).Preparar(Recursos());
    return java;
}

// A whole print of INT12-0002 (arg 0) and of the 10 x 30 x 25 justification (arg 1), side by
// side in one run with its parts: a bare JVM start, each of the converter's three steps run
// alone (the render step is the floor of any print), the print as three Java runs, and the
// print as one Java run with and without the class archive. Read: una_vs_render (the whole
// print against the render step alone, goal <= 1.3), tres_vs_una (three runs against one),
// each also in CPU time (_cpu), and cds_ahorro (the share of one run's CPU the class archive
// saves); *_parte is each step's share of the three runs.
void BM_Impresion(benchmark::State& st) {
    const TSistemaLocal sistema;
    fs::path raiz;
    const auto java = PrepararImpresion(st, sistema, raiz);
    if (!java)
        return;
    const fs::path W = raiz / "java";
    const bool grande = st.range(0) == 1;
    TJustificacion j = grande ? bench::JustificacionGrande(25) : Int120002();
    const TOrigenImpreso origen = Origen();
    TXMLTFORMS t;
    Medida impreso, jvm, render, fusion, postproceso, tres, una, unaSinCds;
    const fs::path salida = raiz / "PDF" / "bench.pdf";
    EntornoConversor e{sistema};
    const std::string X = OpcionMemoriaJava(sistema);
    const fs::path T = W / "temporals" / "pasos";
    for (auto _ : st) {
        impreso.Medir(
            [&] { t = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, "0000000001"); });
        jvm.Medir([&] {
            std::vector<std::string> a = e.opcionesJvm;
            a.push_back("-version");
            EjecutarYEsperar(java->string(), a, W);
        });
        // The three steps alone, on files as the three-run converter exchanges them.
        fs::create_directories(T);
        std::vector<fs::path> paginas;
        for (std::size_t i = 0; i < t.NumeroDocumentos(); ++i) {
            paginas.push_back(T / NombrePagina("bench", i, ".xml"));
            std::ofstream(paginas.back(), std::ios::binary)
                << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
                << Utf8ACp1252(t.TextoDocumento(i));
        }
        std::ofstream(T / "benchcomunicacion.xml") << PeticionComApp(paginas);
        for (const char* f : {"ini", "par", "imp"})
            fs::copy_file(W / ("xml_p_" + std::string(f) + "_codigo.xtf"),
                          T / (std::string(f) + "_t.xtf"), fs::copy_options::overwrite_existing);
        render.Medir([&] {
            EjecutarYEsperar(java->string(),
                             ArgumentosConversion(X, e.opcionesJvm, T / "benchcomunicacion.xml",
                                                  e.carpetaFuentes),
                             W);
        });
        fusion.Medir([&] {
            EjecutarYEsperar(java->string(),
                             ArgumentosFusion(X, e.opcionesJvm, T, T / "benchtempTotal.pdf"), W);
        });
        postproceso.Medir([&] {
            EjecutarYEsperar(java->string(),
                             ArgumentosPostProceso(X, e.opcionesJvm, false, T,
                                                   T / "benchtempTotal.pdf", salida,
                                                   e.carpetaFuentes),
                             W);
        });
        fs::remove_all(T);
        // Whole prints.
        e.modo = ModoConversor::TresEjecuciones;
        tres.Medir([&] { t.GenerarPDF(*java, W, false, "VNT 0000000001", salida, e); });
        e.modo = ModoConversor::UnaEjecucion;
        // The first one run makes the class archive for this Java; the measured one maps it.
        t.GenerarPDF(*java, W, false, "VNT 0000000001", salida, e);
        una.Medir([&] { t.GenerarPDF(*java, W, false, "VNT 0000000001", salida, e); });
        e.archivoClases = false;
        unaSinCds.Medir([&] { t.GenerarPDF(*java, W, false, "VNT 0000000001", salida, e); });
        e.archivoClases = true;
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["paginas"] = static_cast<double>(t.NumeroDocumentos());
    st.counters["impreso_s"] = impreso.pared / n;
    for (const auto& [nombre, m] : {std::pair<const char*, const Medida&>{"jvm", jvm},
                                    {"render", render},
                                    {"fusion", fusion},
                                    {"postproceso", postproceso},
                                    {"tres", tres},
                                    {"una", una},
                                    {"una_sin_cds", unaSinCds}}) {
        st.counters[std::string(nombre) + "_s"] = m.pared / n;
        st.counters[std::string(nombre) + "_cpu_s"] = m.cpu / n;
    }
    for (const auto& [nombre, m] : {std::pair<const char*, const Medida&>{"render", render},
                                    {"fusion", fusion},
                                    {"postproceso", postproceso}})
        st.counters[std::string(nombre) + "_parte"] = m.pared / tres.pared;
    // On a shared machine the CPU ratios are the steadier reading.
    st.counters["una_vs_render"] = una.pared / render.pared;
    st.counters["una_vs_render_cpu"] = una.cpu / render.cpu;
    st.counters["tres_vs_una"] = tres.pared / una.pared;
    st.counters["tres_vs_una_cpu"] = tres.cpu / una.cpu;
    st.counters["cds_ahorro"] = 1 - una.cpu / unaSinCds.cpu;
    std::error_code ec;
    fs::remove_all(raiz, ec);
}
BENCHMARK(BM_Impresion)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The print of a 10 x 30 x N justification (N = 200, 400) as the application runs it, within
// the heap option of this machine. Read: paginas, s, and rss_mb, the converter's peak resident
// memory, which should not grow with N (the heap option caps its Java heap; ru_maxrss of the
// children is the largest run so far, so N = 400 after N = 200 shows any growth).
void BM_ImpresionGrande(benchmark::State& st) {
    const TSistemaLocal sistema;
    fs::path raiz;
    const auto java = PrepararImpresion(st, sistema, raiz);
    if (!java)
        return;
    TJustificacion j = bench::JustificacionGrande(static_cast<int>(st.range(0)));
    const fs::path salida = raiz / "PDF" / "bench.pdf";
    EntornoConversor e{sistema};
    e.modo = ModoConversor::UnaEjecucion;
    std::size_t paginas = 0;
    Medida m;
    for (auto _ : st) {
        const TXMLTFORMS t = ConstruirImpreso(j, Origen(), ModoImpreso::Definitivo, "0000000001");
        paginas = t.NumeroDocumentos();
        m.Medir([&] { t.GenerarPDF(*java, raiz / "java", false, "VNT 0000000001", salida, e); });
    }
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    st.counters["paginas"] = static_cast<double>(paginas);
    st.counters["s"] = m.pared / static_cast<double>(st.iterations());
    st.counters["rss_mb"] = static_cast<double>(u.ru_maxrss) / 1024;
    st.counters["heap"] = std::stod(OpcionMemoriaJava(sistema).substr(4));
    std::error_code ec;
    fs::remove_all(raiz, ec);
}
BENCHMARK(BM_ImpresionGrande)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

#if VINTARA_BENCH_VISTA
// The preview of a PDF just written, from asking for its window: vista_ventana_s, to the
// window's first painting (the document read on the way, the page still blank: the view
// renders pages on a thread of its own); vista_s, to the painting that shows the first page
// rendered (the last of the view's paintings within a second and a half of quiet);
// vista_pagina_s, the document read again and its first page rendered at the view's width
// alone, as a check on vista_s.
void MedirVista(benchmark::State& st, const fs::path& pdf) {
    QElapsedTimer reloj;
    reloj.start();
    vintara::TFVistaPdf* v = vintara::TFVistaPdf::Mostrar(nullptr, pdf);
    if (!v) {
        st.SkipWithError("the preview refused the PDF");
        return;
    }
    auto* vista = v->findChild<QPdfView*>();
    struct Pintura : QObject {
        QElapsedTimer& reloj;
        explicit Pintura(QElapsedTimer& r) : reloj(r) {}
        qint64 primera = -1, ultima = -1;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                ultima = reloj.nsecsElapsed();
                if (primera < 0)
                    primera = ultima;
            }
            return false;
        }
    } pintura(reloj);
    vista->viewport()->installEventFilter(&pintura);
    while (reloj.nsecsElapsed() < std::max(pintura.ultima, qint64{0}) + 1'500'000'000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const int ancho = vista->viewport()->width();
    vista->viewport()->removeEventFilter(&pintura);
    reloj.restart();
    QPdfDocument d;
    d.load(QString::fromStdString(pdf.string()));
    const QSizeF puntos = d.pagePointSize(0);
    const QImage im = d.render(
        0, QSize(ancho, static_cast<int>(ancho * puntos.height() / std::max(1.0, puntos.width()))));
    const double pagina = static_cast<double>(reloj.nsecsElapsed()) / 1e9;
    v->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    st.counters["vista_ventana_s"] = static_cast<double>(pintura.primera) / 1e9;
    st.counters["vista_s"] = static_cast<double>(pintura.ultima) / 1e9; // goal <= 0.3 s
    st.counters["vista_pagina_s"] = im.isNull() ? -1 : pagina;
}
#endif

// The window's print of INT12-0002, from the command to the PDF written (print document built
// and converted): cold_s, a one-shot converter run per print as before the window kept one;
// caliente_s, a later print through the converter the window keeps (started by a first,
// unmeasured print). Read caliente_vs_frio (goal <= 0.35); with the desktop program built,
// also the preview of that PDF (vista_s, goal <= 0.3 s).
void BM_ImpresionVentana(benchmark::State& st) {
    const TSistemaLocal sistema;
    fs::path raiz;
    const auto java = PrepararImpresion(st, sistema, raiz);
    if (!java)
        return;
    const fs::path W = raiz / "java";
    TJustificacion j = Int120002();
    const TOrigenImpreso origen = Origen();
    const fs::path salida = raiz / "PDF" / "bench.pdf";
    auto imprimir = [&](const EntornoConversor& e) {
        const TXMLTFORMS t = ConstruirImpreso(j, origen, ModoImpreso::Definitivo, "0000000001");
        t.GenerarPDF(*java, W, false, "VNT 0000000001", salida, e);
    };
    constexpr int Vueltas = 5;
    Medida frio, caliente;
    for (auto _ : st) {
        EntornoConversor e{sistema};
        e.modo = ModoConversor::UnaEjecucion;
        imprimir(e); // makes the class archive for this Java, as the first print does
        for (int i = 0; i < Vueltas; ++i)
            frio.Medir([&] { imprimir(e); });
        TConversorResidente residente;
        e.residente = &residente;
        imprimir(e);
        for (int i = 0; i < Vueltas; ++i)
            caliente.Medir([&] { imprimir(e); });
#if VINTARA_BENCH_VISTA
        MedirVista(st, salida);
#endif
    }
    const double n = static_cast<double>(st.iterations()) * Vueltas;
    st.counters["frio_s"] = frio.pared / n;
    st.counters["caliente_s"] = caliente.pared / n;
    st.counters["caliente_vs_frio"] = caliente.pared / frio.pared;
    std::error_code ec;
    fs::remove_all(raiz, ec);
}
BENCHMARK(BM_ImpresionVentana)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

#if VINTARA_BENCH_VISTA
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
#endif
