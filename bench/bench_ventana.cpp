// The justification window on a large document, offscreen: wall seconds from asking the window
// to open the document until its first painting and the longest the window stood frozen
// meanwhile (the reading runs on a worker), the stall when the longest list is brought to the
// front, and from closing the window until it is gone. The core's own reading of the same
// file is measured alongside.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "JustificacionGrande.h"
#include "expenses/EdicionListas.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Documento.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Memoria.h"
#include "storage/Xml.h"

namespace fs = std::filesystem;
using namespace vintara;

namespace {

constexpr int kMuestra = 0;
constexpr int kGrande = 1;

struct Entorno {
    fs::path carpeta;
    std::unique_ptr<EspacioTrabajo> espacio;
    std::unique_ptr<TFPrincipal> principal;
    std::map<std::pair<int, int>, std::string> documentos; // (shape, invoices) -> name

    // BENCH_VENTANA_ESPAI: the workspace in that folder, kept afterwards (to open its
    // documents by hand); else a temporary one.
    Entorno() {
        if (const char* c = std::getenv("BENCH_VENTANA_ESPAI"); c && *c) {
            carpeta = c;
            conservar = true;
        } else {
            std::string plantilla = (fs::temp_directory_path() / "bench_ventana.XXXXXX").string();
            if (!::mkdtemp(plantilla.data()))
                std::abort();
            carpeta = plantilla;
        }
        espacio = std::make_unique<EspacioTrabajo>(carpeta);
        espacio->Preparar();
        principal = std::make_unique<TFPrincipal>(*espacio);
        InstalarVentanaJustificacion(*principal);
        principal->resize(1280, 900);
        principal->show();
    }
    ~Entorno() {
        AvisosGuion avisos; // any question left is answered No
        principal.reset();
        std::error_code ec;
        if (!conservar)
            fs::remove_all(carpeta, ec);
    }
    bool conservar = false;

    // forma: kMuestra (the sample project of the window tests: few lines, long lists) or
    // kGrande (10 participants x 30 lines).
    const std::string& Documento(int forma, int facturas) {
        auto it = documentos.find({forma, facturas});
        if (it != documentos.end())
            return it->second;
        const std::string nombre = "Gran" + std::to_string(forma) + "_" + std::to_string(facturas);
        TJustificacion j =
            forma == kGrande ? bench::JustificacionGrande(facturas) : Muestra(facturas);
        j.GuardarSolicitud(espacio->Documento(nombre));
        std::printf("%s, %d factures per línia: %.1f MB\n",
                    forma == kGrande ? "10 x 30 línies" : "projecte de mostra", facturas,
                    static_cast<double>(fs::file_size(espacio->Documento(nombre))) / 1e6);
        return documentos.emplace(std::pair{forma, facturas}, nombre).first->second;
    }

    static TJustificacion Muestra(int facturas) {
        const TXml datos =
            TXml::Leer(LeerFichero(fs::path(VINTARA_FIXTURES) / "proyectos" / "IND12-0001.xml"));
        TJustificacion j = TJustificacion::Nueva("Mostra", NormalizarProyecto(datos), false);
        j.PonerCampo("solnif", "B12345674");
        std::vector<std::vector<std::string>> filas;
        for (int f = 0; f < facturas; ++f)
            filas.push_back({"", "F" + std::to_string(f), "B12345674", "Proveïdor S.L.",
                             "15/03/2011", "Material divers per al projecte", "1.000,00", "800,00",
                             "210,00", "168,00", "968,00", "20/03/2011", "SI", "", "0,00", "NO"});
        for (int p = 1; p <= j.NumParticipantes(); ++p) {
            j.CargarParticipante(p);
            for (auto& l : j.Lineas())
                AnadirFilasALista(l, ListaGasto::Facturas, filas);
            (void)j.GuardarParticipant(p, false);
        }
        j.CargarParticipante(1);
        return j;
    }
};

std::unique_ptr<Entorno>& Unico() {
    static std::unique_ptr<Entorno> e;
    return e;
}

Entorno& Actual() {
    if (!Unico())
        Unico() = std::make_unique<Entorno>();
    return *Unico();
}

double Segundos(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) * 1e-9;
}

// Counts the paintings of the widgets under `raiz`.
class Pinturas : public QObject {
public:
    // `reloj`, when given, times the first painting.
    explicit Pinturas(QWidget* raiz, const QElapsedTimer* reloj = nullptr)
        : raiz_(raiz), reloj_(reloj) {
        qApp->installEventFilter(this);
    }
    ~Pinturas() override { qApp->removeEventFilter(this); }
    int cuantas = 0;
    // When the first painting came, in seconds on `reloj`: what the loop does after it (work
    // left for once the window shows) is no part of the time to paint.
    double primera = 0;

    // Processes events until a painting under `raiz` has been handled; false after 60 s.
    bool Esperar() {
        QElapsedTimer t;
        t.start();
        while (cuantas == 0 && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return cuantas > 0;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && raiz_) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && (w == raiz_ || raiz_->isAncestorOf(w)) && cuantas++ == 0)
                primera = reloj_ ? Segundos(*reloj_) : 0;
        }
        return false;
    }

private:
    QPointer<QWidget> raiz_;
    const QElapsedTimer* reloj_;
};

// The longest time the UI thread went without turning its event loop: how long the window
// stood frozen.
class Vigia : public QObject {
public:
    Vigia() {
        ultimo_.start();
        connect(&reloj_, &QTimer::timeout, this, [this] { Anotar(); });
        reloj_.start(2);
    }
    double Maximo() {
        Anotar();
        return static_cast<double>(maximo_) * 1e-9;
    }

private:
    void Anotar() { maximo_ = std::max(maximo_, ultimo_.nsecsElapsed()), ultimo_.restart(); }
    QTimer reloj_;
    QElapsedTimer ultimo_;
    qint64 maximo_ = 0;
};

void Asentar() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Abrir: from asking to open until painted (the reading on a worker included); Congelado: the
// longest stall of the UI thread meanwhile; Gastos: the stall bringing the longest list to the
// front; Cerrar: from closing until the window is gone.
enum class Fase { Abrir, Congelado, Gastos, Cerrar };

// One whole round of the window (open, expense page, close), timing only `fase`.
void Ronda(benchmark::State& st, Fase fase) {
    Entorno& e = Actual();
    const std::string nombre =
        e.Documento(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    for (auto _ : st) {
        AvisosGuion avisos;
        // The model of the round before is freed on a worker: that is closing's, not this
        // opening's.
        QThreadPool::globalInstance()->waitForDone();
        Asentar();
        QElapsedTimer t;
        t.start();
        auto vigia = std::make_unique<Vigia>();
        auto* v = new TFPIC(*e.principal);
        v->PonerConsultaTelematica([](const std::string&) { return false; });
        double abrir = 0;
        {
            Pinturas pintada(e.principal.get(), &t);
            if (!v->AbrirSolicitud(nombre)) {
                delete v;
                st.SkipWithError("la finestra no ha obert el document");
                return;
            }
            e.principal->MostrarVentanaDocumento(v);
            if (!pintada.Esperar()) {
                st.SkipWithError("la finestra no s'ha pintat");
                return;
            }
            abrir = pintada.primera;
        }
        const double congeladoAbrir = vigia->Maximo();
        Asentar();

        // The line with the longest invoice list, brought to the front as the user would: its
        // frame is built then, so building it is part of this stall.
        const TLineaGasto* larga = nullptr;
        for (const TLineaGasto& l : v->Modelo()->Lineas())
            if (!larga || l.facturas.NumFilas() > larga->facturas.NumFilas())
                larga = &l;
        QWidget* pagina =
            larga ? v->findChild<QWidget*>(QString::fromStdString(larga->NombrePestana()))
                  : nullptr;
        double gastos = 0;
        if (pagina) {
            Pinturas pintada(pagina);
            t.restart();
            vigia = std::make_unique<Vigia>();
            for (QWidget* w = pagina; w && w != v; w = w->parentWidget())
                if (auto* pestanas =
                        w->parentWidget() && w->parentWidget()->parentWidget()
                            ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())
                            : nullptr)
                    pestanas->setCurrentWidget(w);
            pintada.Esperar();
            gastos = vigia->Maximo();
            if (!pagina->findChild<TFrameDespesa*>()) {
                st.SkipWithError("la pestanya de la línia no mostra el seu detall");
                return;
            }
            Asentar();
        }

        QPointer<QMdiSubWindow> sub;
        for (QWidget* w = v->parentWidget(); w && !sub; w = w->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(w);
        t.restart();
        vigia = std::make_unique<Vigia>();
        if (sub)
            sub->close();
        while (sub) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        const double cerrar = Segundos(t);
        if (avisos.Textos().size() > 0)
            st.SkipWithError("una pregunta en tancar: el document no ha quedat sense canvis");
        st.SetIterationTime(fase == Fase::Abrir       ? abrir
                            : fase == Fase::Congelado ? congeladoAbrir
                            : fase == Fase::Gastos    ? gastos
                                                      : cerrar);
    }
}

void Abrir(benchmark::State& st) {
    Ronda(st, Fase::Abrir);
}
void Congelado(benchmark::State& st) {
    Ronda(st, Fase::Congelado);
}
void Gastos(benchmark::State& st) {
    Ronda(st, Fase::Gastos);
}
void Cerrar(benchmark::State& st) {
    Ronda(st, Fase::Cerrar);
}

// The core alone: decrypt, parse and build the model of the same file.
void Lectura(benchmark::State& st) {
    Entorno& e = Actual();
    const std::string nombre =
        e.Documento(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        TJustificacion j = TJustificacion::Abrir(nombre, e.espacio->Documento(nombre), false);
        benchmark::DoNotOptimize(j);
        st.SetIterationTime(Segundos(t));
    }
}

void Tamanos(benchmark::internal::Benchmark* b) {
    // About 8 and 42 MB of each shape.
    b->Args({kMuestra, 4000})
        ->Args({kMuestra, 20000})
        ->Args({kGrande, 40})
        ->Args({kGrande, 200})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

} // namespace

BENCHMARK(Lectura)->Apply(Tamanos);
BENCHMARK(Abrir)->Apply(Tamanos);
BENCHMARK(Congelado)->Apply(Tamanos);
BENCHMARK(Gastos)->Apply(Tamanos);
BENCHMARK(Cerrar)->Apply(Tamanos);

int main(int argc, char** argv) {
    ConservarMemoriaLiberada(); // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    struct Informe : benchmark::ConsoleReporter {
        std::map<std::string, double> media; // seconds, by name
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const auto& r : runs)
                if (!r.error_occurred)
                    media[r.benchmark_name()] = r.GetAdjustedRealTime() / 1e3;
            ConsoleReporter::ReportRuns(runs);
        }
    } informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    for (auto [forma, n] :
         {std::pair{kMuestra, 4000}, {kMuestra, 20000}, {kGrande, 40}, {kGrande, 200}}) {
        const std::string sufijo =
            "/" + std::to_string(forma) + "/" + std::to_string(n) + "/iterations:3/manual_time";
        auto s = [&](const char* nombre) { return informe.media[nombre + sufijo]; };
        // The window against the core reading the same file: a load on the machine moves the
        // ratio far less than either time.
        if (s("Abrir") > 0)
            std::printf("%s, %d factures per línia: obrir fins a pintar %.0f ms (lectura al "
                        "nucli %.0f ms, %.2f vegades), finestra aturada %.2f s; llista més llarga "
                        "al davant %.2f s; tancar %.2f s\n",
                        forma == kGrande ? "10 x 30 línies" : "projecte de mostra", n,
                        s("Abrir") * 1e3, s("Lectura") * 1e3,
                        s("Lectura") > 0 ? s("Abrir") / s("Lectura") : 0.0, s("Congelado"),
                        s("Gastos"), s("Cerrar"));
    }
    Unico().reset(); // the windows go before the application
    benchmark::Shutdown();
    return 0;
}
