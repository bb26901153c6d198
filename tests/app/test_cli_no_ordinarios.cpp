// A FIFO, a folder or a socket where a document or an input file is expected: refused with
// a message before anything waits on it, and nothing in the workspace changes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "ProcesoCli.h"
#include "Soporte.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Makes `p` a FIFO, a folder or a bound socket.
void Crear(const fs::path& p, const std::string& tipo) {
    if (tipo == "fifo") {
        ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
    } else if (tipo == "carpeta") {
        fs::create_directories(p);
    } else {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        ASSERT_LT(p.string().size(), sizeof a.sun_path);
        std::strcpy(a.sun_path, p.c_str());
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(s);
    }
}

} // namespace

TEST(CliNoOrdinarios, CapOrdreEsperaNiObreUnFitxerQueNoEsOrdinari) {
    for (const std::string tipo : {"fifo", "carpeta", "socol"}) {
        SCOPED_TRACE(tipo);
        // A short path: a socket's name has a small limit.
        const fs::path dir = fs::path("/tmp") / ("vnt-no-ord-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const fs::path home = dir / "ws";
        ASSERT_EQ(test::Cli({"--home", home.string(), "new", "Doc", "--from-file",
                             (test::Fixtures() / "proyectos" / "IND12-0001.xml").string()})
                      .codigo,
                  0);
        const fs::path docs = home / "Sol·licituds";
        Crear(docs / "X.zef", tipo);
        Crear(dir / "f.csv", tipo);
        const std::vector<std::vector<std::string>> ordres = {
            {"check", (docs / "X.zef").string()},
            {"validate", "X"},
            {"send-form", "X"},
            {"print", "X", "--draft", "--out", (dir / "o.pdf").string()},
            {"import", "X", "1", "1", (dir / "f.csv").string()},
            {"import", "Doc", "1", "1", (dir / "f.csv").string()},
            {"attach", "Doc", (dir / "f.csv").string()},
        };
        const std::string abans = test::LeerTodo(docs / "Doc.zef");
        for (const auto& args : ordres) {
            SCOPED_TRACE(args[0]);
            std::vector<std::string> a = {"--home", home.string()};
            a.insert(a.end(), args.begin(), args.end());
            const auto inicio = std::chrono::steady_clock::now();
            const auto r = test::Cli(a);
            EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(20));
            EXPECT_EQ(r.codigo, 1) << r.err;
            EXPECT_FALSE(r.err.empty());
        }
        EXPECT_EQ(test::LeerTodo(docs / "Doc.zef"), abans);
        fs::remove_all(dir);
    }
}

// A command blocked where it cannot look at the request (here, writing into a FIFO nobody
// reads) still ends at the first signal.
TEST(CliNoOrdinarios, LaPrimeraSenyalAcabaUnaOrdreBloquejada) {
    test::CarpetaTemporal dir;
    ASSERT_EQ(::mkfifo((dir / "codi.png").c_str(), 0600), 0);
    for (int senal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(senal);
        test::ProcesoCli p({"barcode", "ABC", (dir / "codi.png").string()});
        EXPECT_FALSE(p.Terminado(std::chrono::milliseconds(500)));
        p.Senal(senal);
        ASSERT_TRUE(p.Terminado(std::chrono::seconds(10)));
        EXPECT_EQ(p.Esperar().codigo, 128 + senal);
    }
}
