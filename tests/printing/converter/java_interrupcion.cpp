// A print stopped half-way (Ctrl+C, a polite kill, kill -9) leaves no filled page anywhere:
// not in the workspace, not in the temporary folders. vintara-cli prints a justification
// whose company name is a marker found nowhere else, through the real converter, in one Java
// process and in three; the signal comes while Java works.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "Soporte.h"

extern char** environ;

using namespace vintara;
namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;

bool Vive(pid_t pid) {
    return fs::exists("/proc/" + std::to_string(pid));
}

// Files below raiz (modified since desde, when given) whose bytes hold the marker.
void BuscarMarca(const fs::path& raiz, const std::string& marca,
                 std::optional<fs::file_time_type> desde, std::vector<std::string>& hallados) {
    std::error_code ec;
    for (fs::recursive_directory_iterator
             it(raiz, fs::directory_options::skip_permission_denied, ec),
         fin;
         !ec && it != fin; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2) || e2)
            continue;
        if (desde && it->last_write_time(e2) < *desde)
            continue;
        std::ifstream f(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), {});
        if (bytes.find(marca) != std::string::npos)
            hallados.push_back(it->path().string());
    }
}

class Interrupcion : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::random_device azar;
        marca_ = "Marca" + std::to_string(azar()) + std::to_string(::getpid());
        std::string proyecto = test::LeerTodo(test::Fixtures() / "proyectos" / "INT12-0002.xml");
        const std::string nombre = "Components Girona, S.A.";
        ASSERT_NE(proyecto.find(nombre), std::string::npos);
        for (auto p = proyecto.find(nombre); p != std::string::npos; p = proyecto.find(nombre))
            proyecto.replace(p, nombre.size(), marca_);
        test::EscribirTodo(tmp_ / "projecte.xml", proyecto);
        home_ = tmp_ / "espai";
        fs::create_directories(tmp_ / "tmp");
        const auto r = test::Cli({"--home", home_.string(), "new", "Prova", "--from-file",
                                  (tmp_ / "projecte.xml").string()});
        ASSERT_EQ(r.codigo, 0) << r.err;
        fs::remove(tmp_ / "projecte.xml");
    }

    pid_t Imprimir() {
        const std::string cli = (test::BinDir() / "src" / "vintara-cli").string();
        std::vector<std::string> a{cli, "--home", home_.string(), "print", "--paper", "Prova"};
        std::vector<char*> argv;
        for (auto& s : a)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        // Three processes exchange files; one gets its job on standard input.
        std::vector<std::string> entorno{"TMPDIR=" + (tmp_ / "tmp").string(),
                                         GetParam() ? "VINTARA_CONVERSOR=una"
                                                    : "VINTARA_CONVERSOR=tres"};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("TMPDIR=", 0) != 0 &&
                std::string(*e).rfind("VINTARA_CONVERSOR=", 0) != 0)
                entorno.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& s : entorno)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, cli.c_str(), &acciones, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&acciones);
        return pid;
    }

    // Starts a print and sends the signal once Java is at work; returns the Java process.
    pid_t Interrumpir(int senal) {
        const pid_t cli = Imprimir();
        std::vector<int> java;
        for (auto t0 = Reloj::now(); java.empty() && Reloj::now() - t0 < std::chrono::seconds(60);
             std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            java = test::HijosJava(cli);
        EXPECT_FALSE(java.empty()) << "the converter never started";
        // Let it read its job and get to work.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(cli, senal);
        int estado = 0;
        ::waitpid(cli, &estado, 0);
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == senal)
            << "the print ended on its own before the signal (status " << estado << ")";
        return java.empty() ? 0 : java.front();
    }

    // The converter follows the application out.
    void EsperarFin(pid_t java) {
        for (auto t0 = Reloj::now();
             java > 0 && Vive(java) && Reloj::now() - t0 < std::chrono::seconds(30);)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(java > 0 && Vive(java)) << "the converter outlived the application";
    }

    // Every file holding the marker: the workspace and the private temporary folder whole,
    // and what changed in the system's temporary folder since the test began.
    std::set<std::string> Restos() {
        std::vector<std::string> r;
        BuscarMarca(home_, marca_, std::nullopt, r);
        BuscarMarca(tmp_ / "tmp", marca_, std::nullopt, r);
        BuscarMarca(fs::temp_directory_path(), marca_, inicio_, r);
        return {r.begin(), r.end()};
    }

    test::CarpetaTemporal tmp_;
    fs::path home_;
    std::string marca_;
    fs::file_time_type inicio_ = fs::file_time_type::clock::now() - std::chrono::seconds(2);
};

} // namespace

TEST_P(Interrupcion, SenalesNoDejanDatos) {
    for (int senal : {SIGINT, SIGTERM}) {
        EsperarFin(Interrumpir(senal));
        EXPECT_EQ(Restos(), std::set<std::string>{}) << strsignal(senal);
        EXPECT_EQ(test::ListarCarpeta(home_ / "java" / "temporals"), "") << strsignal(senal);
    }
}

// Nothing can clean up after kill -9 but the next start: the next print leaves nothing of
// either run.
TEST_P(Interrupcion, KillNueveSeLimpiaAlSiguiente) {
    EsperarFin(Interrumpir(SIGKILL));
    const auto r = test::Cli({"--home", home_.string(), "print", "--paper", "Prova"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_TRUE(fs::exists(home_ / "PDF" / "Prova.pdf"));
    EXPECT_EQ(Restos(), std::set<std::string>{});
    EXPECT_EQ(test::ListarCarpeta(home_ / "java" / "temporals"), "");
}

INSTANTIATE_TEST_SUITE_P(Conversor, Interrupcion, ::testing::Values(true, false),
                         [](const auto& i) {
                             return std::string(i.param ? "UnProces" : "TresProcessos");
                         });
