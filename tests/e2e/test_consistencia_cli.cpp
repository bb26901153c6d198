// Nothing lost, nothing left behind, whatever happens to a writing command: killed at a
// random moment (a fixed seed), interrupted with Ctrl+C, run side by side with another
// writer, bounded by --timeout against a server that stalls. Every round checks the
// invariants: the document reads; it is presented only with a code the agency accepted; a
// pending code lives only in the journal; no update reported as done is lost; no temporary
// or private copy outlives the next start.
//
// VINTARA_RONDAS sets the number of kill rounds (the soak target runs hundreds).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "AgenciaPrueba.h"
#include "ProcesoCli.h"
#include "Soporte.h"
#include "form/Justificacion.h"
#include "server/DiarioPresentacion.h"
#include "server/TConfiguracion.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

constexpr int kBloqueadaPrueba = 4; // another writer held the document or the settings

namespace {

int Rondas(int porDefecto) {
    const char* v = std::getenv("VINTARA_RONDAS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : porDefecto;
}

// A workspace with a telematic justification that validates, and the agency test server.
class Consistencia : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        fs::create_directories(tmp_);
        ASSERT_EQ(Cli({"new", "Tel", "--from-file",
                       (test::Fixtures() / "proyectos" / "TEL19-0003.xml").string()})
                      .codigo,
                  0);
        {
            TJustificacion j = TJustificacion::Abrir("Tel", Doc(), true);
            for (auto c : {"sol1", "sol7", "sol5", "lopd"})
                j.Marcar(c, true);
            j.GuardarSolicitud(Doc());
        }
        ApuntarA(agencia_.Puerto());
        fs::copy_file(test::Fixtures() / "pdf" / "clasico.pdf", home_ / "informe.pdf");
    }

    void ApuntarA(int puerto) {
        ASSERT_EQ(Cli({"settings", "servlet/puerto=" + std::to_string(puerto)}).codigo, 0);
    }
    fs::path Doc() const { return home_ / "Sol·licituds" / "Tel.zef"; }
    fs::path Adjuntos() const { return home_ / "Sol·licituds" / "Tel"; }
    std::vector<std::string> Args(std::vector<std::string> a) const {
        a.insert(a.begin(), {"--home", home_.string()});
        return a;
    }
    std::vector<std::string> Entorno() const { return {"TMPDIR=" + tmp_.string()}; }
    test::SalidaProceso Cli(std::vector<std::string> a) {
        return test::ProcesoCli(Args(std::move(a)), Entorno()).Esperar();
    }
    // The codes the agency stored data for.
    bool Aceptado(const std::string& codigo) const {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(datos_.ruta() / "enviaments", ec))
            if (e.path().filename().string().rfind(codigo + "-", 0) == 0)
                return true;
        return false;
    }

    // The invariants that hold after any interruption.
    void ComprobarDocumento() {
        TSolicitud s = TSolicitud::Cargar(Doc());
        EXPECT_EQ(s.Cabecera("hash"), s.CalcularHuella());
        const bool presentada = s.Estado() == "Presentada";
        if (presentada) {
            EXPECT_FALSE(s.CodigoZEFOR().empty());
            EXPECT_TRUE(Aceptado(s.CodigoZEFOR())) << s.CodigoZEFOR();
            EXPECT_EQ(s.Campo("codZEFOR_S_1"), "VNT " + s.CodigoZEFOR());
        } else {
            // Never a code the agency has not accepted: no final print under it.
            EXPECT_EQ(s.CodigoZEFOR(), "");
            EXPECT_EQ(s.Campo("codZEFOR_S_1"), "");
        }
        // An attachment the document names is there.
        if (const std::string ruta = s.Campo("ruta"); !ruta.empty()) {
            EXPECT_TRUE(fs::is_regular_file(Adjuntos() / ruta)) << ruta;
        }
    }

    // Nothing of a killed run outlives the next start.
    void ComprobarSinRestos() {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(home_, ec)) {
            const std::string n = e.path().filename().string();
            EXPECT_EQ(n.find(".tmp"), std::string::npos) << e.path();
            EXPECT_FALSE(n.size() > 5 && n.substr(n.size() - 5) == ".lock") << e.path();
        }
        EXPECT_EQ(test::ListarCarpeta(tmp_), "");
    }

    test::CarpetaTemporal dir_;
    test::CarpetaTemporal datos_;
    test::AgenciaPrueba agencia_{{"--data", datos_.ruta().string()}};
    fs::path home_ = dir_.ruta() / "ws";
    fs::path tmp_ = dir_.ruta() / "tmp";
};

// Runs the command to its end once, to know how long it takes.
Reloj::duration Duracion(const std::function<test::SalidaProceso()>& f) {
    const auto inicio = Reloj::now();
    (void)f();
    return Reloj::now() - inicio;
}

} // namespace

TEST_F(Consistencia, MatarEscriptorsEnMomentsAleatorisNoTrencaRes) {
    std::mt19937 azar(20261215);
    int presentadas = 0, pendientes = 0;
    for (int ronda = 0, n = Rondas(10); ronda < n; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        const auto matar = [&](std::vector<std::string> args, Reloj::duration tipica) {
            test::ProcesoCli p(Args(std::move(args)), Entorno());
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tipica).count();
            std::this_thread::sleep_for(std::chrono::milliseconds(
                std::uniform_int_distribution<long>(0, ms * 3 / 2 + 1)(azar)));
            p.Senal(SIGKILL);
            return p.Esperar();
        };

        // obtain-code, killed; then the user's choice about what it left.
        static Reloj::duration tObtener{};
        if (ronda == 0) {
            tObtener = Duracion([&] { return Cli({"obtain-code", "Tel"}); });
            ASSERT_EQ(TSolicitud::Cargar(Doc()).Estado(), "Presentada");
            ASSERT_EQ(Cli({"edit", "Tel"}).codigo, 0);
        }
        matar({"obtain-code", "Tel"}, tObtener);
        ComprobarDocumento();
        if (fs::exists(FicheroDiario(Doc())) &&
            TSolicitud::Cargar(Doc()).Estado() == "Presentada") {
            // Killed between the presented save and the journal's removal: the next run
            // sees it is done and removes it.
            EXPECT_EQ(Cli({"obtain-code", "Tel"}).codigo, 1);
            EXPECT_FALSE(fs::exists(FicheroDiario(Doc())));
        } else if (fs::exists(FicheroDiario(Doc()))) {
            ++pendientes;
            // Neither decided silently nor a second code: the command explains and stops.
            const auto explica = Cli({"obtain-code", "Tel"});
            EXPECT_EQ(explica.codigo, 1);
            EXPECT_NE(explica.err.find("--resume"), std::string::npos) << explica.err;
            const auto r = Cli({"obtain-code", "Tel", ronda % 2 ? "--resume" : "--discard"});
            EXPECT_EQ(r.codigo, 0) << r.err;
            EXPECT_FALSE(fs::exists(FicheroDiario(Doc())));
            ComprobarDocumento();
        }
        if (TSolicitud::Cargar(Doc()).Estado() == "Presentada") {
            ++presentadas;
            // edit, killed: presented or unlocked, never half of it.
            matar({"edit", "Tel"}, 60ms);
            ComprobarDocumento();
            if (TSolicitud::Cargar(Doc()).Estado() == "Presentada") {
                ASSERT_EQ(Cli({"edit", "Tel"}).codigo, 0);
            }
        }

        // attach, killed: a retry of the same file must work.
        static Reloj::duration tAdjuntar{};
        const std::string nombre = "informe" + std::to_string(ronda) + ".pdf";
        fs::copy_file(home_ / "informe.pdf", home_ / nombre, fs::copy_options::overwrite_existing);
        if (ronda == 0) {
            tAdjuntar = Duracion([&] { return Cli({"attach", "Tel", (home_ / nombre).string()}); });
            ASSERT_EQ(Cli({"detach", "Tel"}).codigo, 0);
        }
        matar({"attach", "Tel", (home_ / nombre).string()}, tAdjuntar);
        ComprobarDocumento();
        if (TSolicitud::Cargar(Doc()).Campo("ruta") != nombre) {
            const auto r = Cli({"attach", "Tel", (home_ / nombre).string()});
            EXPECT_EQ(r.codigo, 0) << r.err;
        }
        EXPECT_EQ(TSolicitud::Cargar(Doc()).Campo("ruta"), nombre);

        // settings, killed: the file still reads, with the old or the new value.
        const std::string valor = "proxy" + std::to_string(ronda);
        matar({"settings", "proxy/server=" + valor}, 40ms);
        const auto conf = Cli({"settings"});
        ASSERT_EQ(conf.codigo, 0) << conf.err;
        EXPECT_NE(conf.out.find("servlet/puerto=" + std::to_string(agencia_.Puerto())),
                  std::string::npos);
        // That command's start removed every leftover, the old attachment included.
        ComprobarSinRestos();
        EXPECT_EQ(test::ListarCarpeta(Adjuntos()), nombre + ";");
    }
    // The seed must reach both sides of the submission, or the test proves little.
    EXPECT_GT(presentadas, 0);
    std::printf("presentades %d, pendents %d\n", presentadas, pendientes);
}

TEST_F(Consistencia, EscriptorsAlaVegadaNoPerdenCapCanvi) {
    for (int ronda = 0; ronda < 6; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        // Two settings commands: both keys stay.
        {
            test::ProcesoCli a(Args({"settings", "proxy/server=s" + std::to_string(ronda)}),
                               Entorno());
            test::ProcesoCli b(Args({"settings", "proxy/pport=" + std::to_string(9000 + ronda)}),
                               Entorno());
            EXPECT_EQ(a.Esperar().codigo, 0);
            EXPECT_EQ(b.Esperar().codigo, 0);
            const auto conf = Cli({"settings"}).out;
            EXPECT_NE(conf.find("proxy/server=s" + std::to_string(ronda) + "\n"),
                      std::string::npos);
            EXPECT_NE(conf.find("proxy/pport=" + std::to_string(9000 + ronda) + "\n"),
                      std::string::npos);
        }
        // attach beside obtain-code: whatever each reports done is in the document.
        const std::string nombre = "adjunt" + std::to_string(ronda) + ".pdf";
        fs::copy_file(home_ / "informe.pdf", home_ / nombre);
        test::ProcesoCli obtener(Args({"obtain-code", "Tel"}), Entorno());
        if (ronda % 2)
            std::this_thread::sleep_for(50ms);
        test::ProcesoCli adjuntar(Args({"attach", "Tel", (home_ / nombre).string()}), Entorno());
        const auto ro = obtener.Esperar();
        const auto ra = adjuntar.Esperar();
        EXPECT_TRUE(ro.codigo == 0 || ro.codigo == 4) << ro.err;
        EXPECT_TRUE(ra.codigo == 0 || ra.codigo == 4 || ra.codigo == 1) << ra.err;
        TSolicitud s = TSolicitud::Cargar(Doc());
        if (ro.codigo == 0) {
            EXPECT_EQ(s.Estado(), "Presentada");
            EXPECT_EQ(s.CodigoZEFOR() + "\n", ro.out);
        }
        if (ra.codigo == 0) {
            EXPECT_EQ(s.Campo("ruta"), nombre);
            EXPECT_TRUE(fs::is_regular_file(Adjuntos() / nombre));
        }
        if (ra.codigo == 4) {
            EXPECT_NE(ra.err.find("està obert a "), std::string::npos) << ra.err;
        }
        ComprobarDocumento();
        if (s.Estado() == "Presentada") {
            ASSERT_EQ(Cli({"edit", "Tel"}).codigo, 0);
        }
    }
}

TEST_F(Consistencia, CtrlCITimeoutDavantDunServidorQueCalla) {
    test::ServidorCrudo mudo([](const std::string&, int) {
        test::AccionCruda a;
        a.colgar = true;
        return a;
    });
    ApuntarA(mudo.Puerto());
    // What validation records (the participant's state) is saved before the server is
    // asked; nothing else may change.
    const auto sinCodigo = [&] {
        TSolicitud s = TSolicitud::Cargar(Doc());
        EXPECT_EQ(s.Estado(), "");
        EXPECT_EQ(s.CodigoZEFOR(), "");
        EXPECT_EQ(s.Cabecera("hash"), s.CalcularHuella());
        EXPECT_FALSE(fs::exists(FicheroDiario(Doc())));
    };

    // Ctrl+C: the command stops at once, says so, and leaves nothing changed.
    test::ProcesoCli p(Args({"obtain-code", "Tel"}), Entorno());
    std::this_thread::sleep_for(700ms);
    p.Senal(SIGINT);
    ASSERT_TRUE(p.Terminado(10s));
    const auto r = p.Esperar();
    EXPECT_EQ(r.codigo, 130) << r.err;
    EXPECT_NE(r.err.find("interrompuda"), std::string::npos) << r.err;
    sinCodigo();

    // --timeout bounds every exchange and names the cause.
    const auto inicio = Reloj::now();
    const auto t = Cli({"--timeout", "1", "obtain-code", "Tel"});
    EXPECT_LT(Reloj::now() - inicio, 15s);
    EXPECT_EQ(t.codigo, 1);
    EXPECT_NE(t.err.find("no ha respost a temps"), std::string::npos) << t.err;
    sinCodigo();
    for (const char* dolent : {"0", "x", "-3", "100000"})
        EXPECT_EQ(Cli({"--timeout", dolent, "settings"}).codigo, 2) << dolent;
}

TEST_F(Consistencia, TextDelServidorAmbCaractersDeControlSurtEscapat) {
    test::ServidorCrudo hostil([](const std::string&, int) {
        test::AccionCruda a;
        a.enviar = test::ServidorCrudo::Respuesta("200 OK", "\x1b]0;titol\x07\x1b[2J\r\nfals\x9b");
        return a;
    });
    ApuntarA(hostil.Puerto());
    const auto r = Cli({"obtain-code", "Tel"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.err.find('\x07'), std::string::npos);
    // (Leading blanks and controls of an answer are trimmed before it is shown.)
    EXPECT_NE(r.err.find("]0;titol\\x07\\x1B[2J\r\nfals"), std::string::npos) << r.err;
}

TEST_F(Consistencia, AdjuntInterromputNoDeixaCapCopia) {
    // A Java that never ends: the check is where the command is when it is stopped.
    const fs::path bin = dir_.ruta() / "bin";
    fs::create_directories(bin);
    test::EscribirTodo(bin / "java", "#!/bin/sh\nexec sleep 60\n");
    fs::permissions(bin / "java", fs::perms::owner_all);
    std::vector<std::string> entorno = Entorno();
    entorno.push_back("PATH=" + bin.string() + ":" + std::getenv("PATH"));
    const std::string abans = test::LeerTodo(Doc());

    for (int senal : {SIGINT, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(senal);
        test::ProcesoCli p(Args({"attach", "Tel", (home_ / "informe.pdf").string()}), entorno);
        // The private copy appears once the check has started.
        const auto limite = Reloj::now() + 10s;
        while (test::ListarCarpeta(tmp_).empty() && Reloj::now() < limite)
            std::this_thread::sleep_for(20ms);
        ASSERT_NE(test::ListarCarpeta(tmp_), "");
        p.Senal(senal);
        ASSERT_TRUE(p.Terminado(10s));
        const auto r = p.Esperar();
        EXPECT_NE(r.codigo, 0);
        if (senal != SIGKILL) {
            EXPECT_EQ(test::ListarCarpeta(tmp_), "") << "left by the run itself";
        }
        // The next start removes what a killed run could not.
        EXPECT_EQ(Cli({"validate", "Tel"}).codigo, 0);
        EXPECT_EQ(test::ListarCarpeta(tmp_), "");
        EXPECT_TRUE(test::LeerTodo(Doc()) == abans) << "the document changed";
        EXPECT_FALSE(fs::exists(Adjuntos()) && !fs::is_empty(Adjuntos()));
    }
}

// Two or four writers at once, drawn with a fixed seed from import, attach, obtain-code,
// settings and edit: every command that reports success has its update in what is left, and a
// loser exits 4 naming who held the document. VINTARA_RONDAS scales it (the soak target).
TEST_F(Consistencia, CampanyaDEscriptorsConcurrents) {
    std::mt19937 azar(20270104);
    const std::string kLinea = "Consultoria de certificació";
    constexpr const char* kClaves[] = {"proxy/server", "proxy/user", "acrobat/valor",
                                       "servlet/certificados"};
    int exitos = 0, perdedores = 0;
    for (int ronda = 0, n = Rondas(12); ronda < n; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        enum Tipo { Importar, Adjuntar, Obtener, Ajuste, Editar };
        struct Escritor {
            Tipo tipo;
            std::string dato; // what it writes: an invoice number, a file, a setting's value
            std::unique_ptr<test::ProcesoCli> p;
            test::SalidaProceso r;
        };
        const bool presentada = TSolicitud::Cargar(Doc()).Estado() == "Presentada";
        std::vector<Escritor> escritores;
        const int cuantos = ronda % 2 ? 4 : 2;
        bool conAdjunto = false, conCodigo = false;
        while (static_cast<int>(escritores.size()) < cuantos) {
            Tipo t = static_cast<Tipo>(std::uniform_int_distribution<int>(0, 4)(azar));
            // One attach and one obtain-code or edit per round: the last of two would win.
            if ((t == Adjuntar && conAdjunto) || ((t == Obtener || t == Editar) && conCodigo))
                t = Importar;
            conAdjunto |= t == Adjuntar;
            conCodigo |= t == Obtener || t == Editar;
            const std::string id =
                "r" + std::to_string(ronda) + "e" + std::to_string(escritores.size());
            escritores.push_back({t, id, nullptr, {}});
        }
        for (Escritor& e : escritores) {
            std::vector<std::string> args;
            switch (e.tipo) {
            case Importar: {
                const fs::path csv = dir_.ruta() / ("f" + e.dato + ".csv");
                test::EscribirTodo(csv, "Num. factura;NIF Proveïdor;Proveïdor;Data factura;"
                                        "Detall factura;Import base;Import imputat;Import IVA;"
                                        "Import imputat IVA;Data pagament;Pagat;% altres ajuts\n"
                                        "F" +
                                            e.dato +
                                            ";B17000003;Prov;15/03/2019;Detall;1;1;0;0;"
                                            "02/04/2019;SI;0\n");
                args = {"import", "Tel", "P0301", kLinea, csv.string()};
                break;
            }
            case Adjuntar:
                e.dato = "adj" + e.dato + ".pdf";
                fs::copy_file(home_ / "informe.pdf", home_ / e.dato);
                args = {"attach", "Tel", (home_ / e.dato).string()};
                break;
            case Obtener:
                args = {"obtain-code", "Tel"};
                break;
            case Ajuste: // a key of its own: two values of one key, the last would win
                args = {"settings", std::string(kClaves[&e - escritores.data()]) + "=s" + e.dato};
                break;
            case Editar:
                args = {"edit", "Tel"};
                break;
            }
            e.p = std::make_unique<test::ProcesoCli>(Args(args), Entorno());
        }
        for (Escritor& e : escritores)
            e.r = e.p->Esperar();

        TSolicitud s = TSolicitud::Cargar(Doc());
        const std::string conf = Cli({"settings"}).out;
        const std::string facturas = [&] {
            TJustificacion j = TJustificacion::Abrir("Tel", Doc(), true);
            std::string t;
            for (const auto& l : j.Lineas())
                if (l.xmlConcepte == kLinea)
                    for (int f = 1; f < l.facturas.NumFilas(); ++f)
                        for (const std::string& c : l.facturas.Fila(f))
                            t += c + ";";
            return t;
        }();
        for (const Escritor& e : escritores) {
            SCOPED_TRACE(e.r.err);
            if (e.r.codigo == kBloqueadaPrueba) {
                ++perdedores;
                EXPECT_NE(e.r.err.find("està obert a "), std::string::npos);
                continue;
            }
            if (e.r.codigo != 0)
                continue; // refused for a reason of its own (presented, not presented)
            ++exitos;
            switch (e.tipo) {
            case Importar:
                EXPECT_NE(facturas.find("F" + e.dato + ";"), std::string::npos) << facturas;
                break;
            case Adjuntar:
                EXPECT_EQ(s.Campo("ruta"), e.dato);
                break;
            case Obtener:
                EXPECT_EQ(s.Estado(), "Presentada");
                EXPECT_EQ(s.CodigoZEFOR() + "\n", e.r.out);
                break;
            case Ajuste:
                EXPECT_NE(
                    conf.find(std::string(kClaves[&e - escritores.data()]) + "=s" + e.dato + "\n"),
                    std::string::npos)
                    << conf;
                break;
            case Editar:
                EXPECT_TRUE(presentada);
                EXPECT_EQ(s.Estado(), "");
                break;
            }
        }
        ComprobarDocumento();
        if (s.Estado() == "Presentada" && ronda % 3 == 0) {
            ASSERT_EQ(Cli({"edit", "Tel"}).codigo, 0);
        }
    }
    EXPECT_GT(exitos, 0);
    std::printf("èxits %d, perdedors %d\n", exitos, perdedores);
}
