// Start-up of the desktop program against a minimal Qt Widgets window, both measured in this
// run under the offscreen platform: wall time from launching the process to the line it
// prints once its first window has been painted (vintara's main window). Vintara's time to
// its control panel, the second window, is measured too. Target: vintara / minimal <= 1.3.
// The two programs take turns, one launch each, and the ratio is the median of the ratios of
// each turn: a slowdown of the machine that lasts a few launches weighs on both alike.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Seconds from launch to each of the first n lines on its standard output; empty on failure.
std::vector<double> HastaLineas(const std::vector<std::string>& args, int n) {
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
        return {};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    const double inicio = Ahora();
    pid_t pid = 0;
    const int r = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    std::vector<double> tiempos;
    if (r == 0) {
        char c = 0;
        while (static_cast<int>(tiempos.size()) < n && ::read(tubo[0], &c, 1) == 1)
            if (c == '\n')
                tiempos.push_back(Ahora() - inicio);
        int estado = 0;
        ::waitpid(pid, &estado, 0);
    }
    ::close(tubo[0]);
    if (static_cast<int>(tiempos.size()) < n)
        tiempos.clear();
    return tiempos;
}

std::vector<std::string> ArgumentosVintara() {
    return {VINTARA_GUI, "--home", (Carpeta() / "espai").string(), "--medir-arranque"};
}

// Seconds of each turn, in order.
struct Turnos {
    std::vector<double> minima, vintara, panel;
};
Turnos& Medidas() {
    static Turnos t;
    return t;
}

double Mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One turn per iteration: the minimal window, then vintara ("finestra-ms", then
// "arranque-ms"). The iteration's time is vintara's to its main window.
void Arranque(benchmark::State& st) {
    // The first launches lay out the workspace and warm the caches.
    HastaLineas({VINTARA_VENTANA_MINIMA}, 1);
    HastaLineas(ArgumentosVintara(), 2);
    for (auto _ : st) {
        const auto m = HastaLineas({VINTARA_VENTANA_MINIMA}, 1);
        const auto v = HastaLineas(ArgumentosVintara(), 2);
        if (m.empty() || v.empty()) {
            st.SkipWithError("el programa no ha mostrat cap finestra");
            break;
        }
        Medidas().minima.push_back(m[0]);
        Medidas().vintara.push_back(v[0]);
        Medidas().panel.push_back(v[1]);
        st.SetIterationTime(v[0]);
    }
}

} // namespace

BENCHMARK(Arranque)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const Turnos& t = Medidas();
    if (!t.minima.empty()) {
        std::vector<double> finestra, panell;
        for (size_t i = 0; i < t.minima.size(); ++i) {
            finestra.push_back(t.vintara[i] / t.minima[i]);
            panell.push_back(t.panel[i] / t.minima[i]);
        }
        std::printf("Medianes de %zu torns: VentanaMinima %.1f ms, Vintara %.1f ms, "
                    "VintaraPanel %.1f ms\n",
                    t.minima.size(), Mediana(t.minima) * 1e3, Mediana(t.vintara) * 1e3,
                    Mediana(t.panel) * 1e3);
        std::printf("Vintara / VentanaMinima = %.2f (objectiu <= 1.3)\n", Mediana(finestra));
        std::printf("VintaraPanel / VentanaMinima = %.2f (fins al panell de control)\n",
                    Mediana(panell));
    }
    std::error_code ec;
    fs::remove_all(Carpeta(), ec);
    benchmark::Shutdown();
    return 0;
}
