// What killed runs leave behind goes at the next start; what a living process is using, or
// what is not ours, stays.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Soporte.h"
#include "shell/LimpiezaArranque.h"
#include "storage/BloqueoFichero.h"
#include "storage/EspacioTrabajo.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// A process id that surely exists no more.
long PidMuerto() {
    const pid_t p = ::fork();
    if (p == 0)
        ::_exit(0);
    ::waitpid(p, nullptr, 0);
    return p;
}

void Crear(const fs::path& p, bool viejo = false) {
    fs::create_directories(p.parent_path());
    test::EscribirTodo(p, "dades personals");
    if (viejo)
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(2));
}

} // namespace

TEST(LimpiezaArranque, RestosDeProcesosMortsIAntics) {
    test::CarpetaTemporal dir;
    const EspacioTrabajo espacio(dir / "ws");
    const fs::path sol = espacio.RutaSolicitudes();
    const std::string mort = std::to_string(PidMuerto());
    const std::string viu = std::to_string(::getpid());
    Crear(sol / (".Prova.zef.tmp" + mort + "-12345"));
    Crear(sol / (".Prova.zef.tmp" + viu + "-12345")); // a save going on now
    Crear(sol / ".Vell.zef.tmp123456", true);         // older name, old
    Crear(sol / ".Recent.zef.tmp123456");             // older name, recent
    Crear(espacio.Raiz() / (".conf.bd.tmp" + mort + "-7"));
    Crear(sol / "Prova.zef");
    Crear(sol / ".Prova.tmp.zef"); // not a temporary
    {
        const pid_t p = ::fork();
        if (p == 0) {
            auto b = TBloqueo::Intentar(sol / "Mort.zef");
            ::_exit(b ? 0 : 1);
        }
        ::waitpid(p, nullptr, 0);
    }
    const TBloqueo meu = TBloqueo::Tomar(sol / "Oberta.zef", "La sol·licitud Oberta");

    LimpiarRestos(espacio);
    EXPECT_EQ(test::ListarCarpeta(sol), ".Oberta.zef.lock;.Prova.tmp.zef;.Prova.zef.tmp" + viu +
                                            "-12345;.Recent.zef.tmp123456;Prova.zef;");
    EXPECT_EQ(test::ListarCarpeta(espacio.Raiz()), "Sol·licituds;");
}

TEST(LimpiezaArranque, CarpetesPrivadesDeLaComprovacioDAdjunts) {
    test::CarpetaTemporal tmp;
    const std::string mort = std::to_string(PidMuerto());
    const std::string viu = std::to_string(::getpid());
    Crear(tmp / ("vintara-adjunto-" + mort + "-aB3xYz") / "pdf_informe.pdf");
    Crear(tmp / ("vintara-adjunto-" + viu + "-Qw12er") / "pdf_informe.pdf");
    Crear(tmp / "vintara-adjunto-K8s7d6" / "pdf_vell.pdf", true);
    fs::last_write_time(tmp / "vintara-adjunto-K8s7d6",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    Crear(tmp / "un-altre-programa" / "fitxer");
    LimpiarRestosTemporales(tmp.ruta());
    EXPECT_EQ(test::ListarCarpeta(tmp.ruta()),
              "un-altre-programa;vintara-adjunto-" + viu + "-Qw12er;");
}

// A print killed outright leaves its filled pages in the converter's private folder; the next
// start removes them, while a job of a living process keeps its folder.
TEST(LimpiezaArranque, PaginesDUnaImpressioMorta) {
    test::CarpetaTemporal dir;
    const EspacioTrabajo espacio(dir / "ws");
    const fs::path temporales = espacio.Raiz() / "java" / "temporals";
    const std::string mort = std::to_string(PidMuerto());
    const std::string viu = std::to_string(::getpid());
    Crear(temporales / (".treball-" + mort + "-a1b2c3") / "pagina1.xhtml");
    Crear(temporales / (".treball-" + viu + "-d4e5f6") / "pagina1.xhtml");

    LimpiarRestos(espacio);
    EXPECT_EQ(test::ListarCarpeta(temporales), ".treball-" + viu + "-d4e5f6;");
}
