// Start-up of the desktop program against a minimal Qt Widgets window, both measured in this
// run under the offscreen platform: wall time from launching the process to the line it
// prints once its first window has been painted (vintara's main window). Vintara's time to
// its control panel, the second window, is measured too. Target: vintara / minimal <= 1.3.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path& Carpeta() {
    static const fs::path c = [] {
        std::string plantilla = (fs::temp_directory_path() / "bench_arranque.XXXXXX").string();
        if (!::mkdtemp(plantilla.data()))
            std::abort();
        fs::create_directories(fs::path(plantilla) / "runtime");
        fs::permissions(fs::path(plantilla) / "runtime", fs::perms::owner_all);
        return fs::path(plantilla);
    }();
    return c;
}

double Ahora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds from launch to the n-th line on its standard output; negative on failure.
double HastaLinea(const std::vector<std::string>& args, int linea) {
    std::vector<std::string> entorno = {"QT_QPA_PLATFORM=offscreen",
                                        "XDG_RUNTIME_DIR=" + (Carpeta() / "runtime").string()};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            entorno.push_back(v);
    }
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : entorno)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    const double inicio = Ahora();
    pid_t pid = 0;
    const int r = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    double fin = -1;
    if (r == 0) {
        char c = 0;
        int lineas = 0;
        while (::read(tubo[0], &c, 1) == 1)
            if (c == '\n' && ++lineas == linea) {
                fin = Ahora();
                break;
            }
        int estado = 0;
        ::waitpid(pid, &estado, 0);
    }
    ::close(tubo[0]);
    return fin < 0 ? -1 : fin - inicio;
}

void Medir(benchmark::State& st, const std::vector<std::string>& args, int linea = 1) {
    HastaLinea(args, linea); // the first run lays out the workspace and warms the caches
    for (auto _ : st) {
        const double s = HastaLinea(args, linea);
        if (s < 0) {
            st.SkipWithError("el programa no ha mostrat cap finestra");
            break;
        }
        st.SetIterationTime(s);
    }
}

void VentanaMinima(benchmark::State& st) {
    Medir(st, {VINTARA_VENTANA_MINIMA});
}

std::vector<std::string> ArgumentosVintara() {
    return {VINTARA_GUI, "--home", (Carpeta() / "espai").string(), "--medir-arranque"};
}

// "finestra-ms", then "arranque-ms".
void Vintara(benchmark::State& st) {
    Medir(st, ArgumentosVintara(), 1);
}
void VintaraPanel(benchmark::State& st) {
    Medir(st, ArgumentosVintara(), 2);
}

} // namespace

BENCHMARK(VentanaMinima)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);
BENCHMARK(Vintara)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(VintaraPanel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Informe : benchmark::ConsoleReporter {
        std::map<std::string, double> mediana; // seconds
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const auto& r : runs)
                if (!r.error_occurred && r.aggregate_name == "median")
                    mediana[r.run_name.function_name] = r.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    auto ratio = [&](const char* a, const char* nota) {
        if (informe.mediana.count(a) && informe.mediana.count("VentanaMinima") &&
            informe.mediana["VentanaMinima"] > 0)
            std::printf("%s / VentanaMinima = %.2f%s\n", a,
                        informe.mediana[a] / informe.mediana["VentanaMinima"], nota);
    };
    ratio("Vintara", " (objectiu <= 1.3)");
    ratio("VintaraPanel", " (fins al panell de control)");
    std::error_code ec;
    fs::remove_all(Carpeta(), ec);
    benchmark::Shutdown();
    return 0;
}
