// A real window process interrupted: by SIGINT, SIGTERM or SIGHUP it saves nothing, keeps
// the unsaved changes in the encrypted recovery copy, lets go of its locks, leaves nothing of
// its own behind and ends by that signal; killed outright in the middle of a save of a large
// document, it leaves the old document or the new one, never a broken one, and nothing that
// outlives the next start.
//
// VINTARA_RONDAS sets the number of kill rounds (the soak target runs more).
#include <QTest>

#include <signal.h>

#include <random>
#include <thread>

#include "ProcesoCli.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "shell/LimpiezaArranque.h"
#include "storage/BloqueoFichero.h"
#include "storage/CopiaRecuperacion.h"
#include "storage/Documento.h"
#include "storage/EspacioTrabajo.h"

using namespace vintara;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Names that only an unfinished run leaves: temporaries of saves, lock files, private
// folders of converter jobs and attachment checks.
std::string Restos(const fs::path& carpeta) {
    std::string r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(carpeta, ec)) {
        const std::string n = e.path().filename().string();
        if (n.find(".tmp") != std::string::npos || n.find(".treball-") != std::string::npos ||
            n.find("vintara-adjunto") != std::string::npos ||
            (n.size() > 5 && n.substr(n.size() - 5) == ".lock"))
            r += e.path().string() + ";";
    }
    return r;
}

bool Contiene(const test::ProcesoCli& p, const std::string& texto) {
    return p.SalidaHastaAhora().find(texto) != std::string::npos;
}

int Rondas(int porDefecto) {
    const char* v = std::getenv("VINTARA_RONDAS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : porDefecto;
}

} // namespace

class TstVentanaInterrumpida : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;

    std::vector<std::string> Entorno() const {
        return {"TMPDIR=" + (tmp->ruta() / "tmp").string(), "QT_QPA_PLATFORM=offscreen"};
    }
    test::ProcesoCli Ventana(const std::string& valor, const std::string& modo) {
        return test::ProcesoCli(test::BinDir() / "tests" / "ventana_abandonada",
                                {espacio->Raiz().string(), "Prova", "solmunif", valor, modo},
                                Entorno());
    }

private slots:
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        fs::create_directories(tmp->ruta() / "tmp");
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta() / "ws");
        espacio->Preparar();
    }

    // The application itself, opening a document named on its command line, then told to end.
    void laAplicacionAcabaNetaPerSigterm() {
        const fs::path doc = test::CrearJustificacionPrueba(*espacio, "Prova", "B12345674");
        const std::string desat = test::LeerTodo(doc);
        test::ProcesoCli app(test::BinDir() / "src" / "app" / "gui" / "vintara",
                             {"--home", espacio->Raiz().string(), doc.string()}, Entorno());
        const std::string titular = "procés " + std::to_string(app.Pid());
        QTRY_VERIFY_WITH_TIMEOUT(
            TitularBloqueo(doc).value_or("").find(titular) != std::string::npos, 60000);
        app.Senal(SIGTERM);
        QVERIFY(app.Terminado(30s));
        QCOMPARE(app.Esperar().codigo, 128 + SIGTERM);
        QVERIFY(!TitularBloqueo(doc));
        QVERIFY(test::LeerTodo(doc) == desat);
        QVERIFY(!fs::exists(FicheroRecuperacion(doc)));
        QCOMPARE(QString::fromStdString(Restos(tmp->ruta())), QString());
    }

    // Unsaved changes: into the recovery copy, never into the document, for each signal.
    void lesSenyalsGuardenLaCopiaINoElDocument() {
        const fs::path doc = test::CrearJustificacionPrueba(*espacio, "Prova", "B12345674");
        const std::string desat = test::LeerTodo(doc);
        for (int senal : {SIGINT, SIGTERM, SIGHUP}) {
            const std::string valor = "POBLE" + std::to_string(senal);
            test::ProcesoCli v = Ventana(valor, "senal");
            QTRY_VERIFY_WITH_TIMEOUT(Contiene(v, "llest"), 60000);
            QVERIFY(!fs::exists(FicheroRecuperacion(doc)));
            v.Senal(senal);
            QVERIFY(v.Terminado(30s));
            QCOMPARE(v.Esperar().codigo, 128 + senal);
            QVERIFY(test::LeerTodo(doc) == desat);
            QVERIFY(!TitularBloqueo(doc));
            const auto copia = LeerRecuperacion(doc);
            QVERIFY(copia);
            QVERIFY(copia->xml.find(valor) != std::string::npos);
            QVERIFY(test::LeerTodo(FicheroRecuperacion(doc)).find(valor) == std::string::npos);
            QCOMPARE(QString::fromStdString(Restos(tmp->ruta())), QString());
            BorrarRecuperacion(doc);
        }
    }

    // A print under way: the converter stops, its private folder goes, no page nor PDF stays.
    void unaSenyalDuranUnaImpressioNoDeixaRes() {
        const fs::path doc = test::CrearJustificacionPrueba(*espacio, "Prova", "B12345674");
        const fs::path bin = tmp->ruta() / "bin";
        fs::create_directories(bin);
        test::EscribirTodo(bin / "evince", "#!/bin/sh\nexit 0\n");
        fs::permissions(bin / "evince", fs::perms::owner_all);
        auto entorno = Entorno();
        entorno.push_back("PATH=" + bin.string() + ":" + std::getenv("PATH"));
        entorno.push_back("VINTARA_CONVERSOR=tres"); // the steps that need a folder on disk
        test::ProcesoCli v(test::BinDir() / "tests" / "ventana_abandonada",
                           {espacio->Raiz().string(), "Prova", "solmunif", "SABADELL", "imprimir"},
                           entorno);
        const fs::path temporales = espacio->Raiz() / "java" / "temporals";
        QTRY_VERIFY_WITH_TIMEOUT(Restos(temporales).find(".treball-") != std::string::npos, 60000);
        v.Senal(SIGTERM);
        QVERIFY(v.Terminado(30s));
        QCOMPARE(v.Esperar().codigo, 128 + SIGTERM);
        QCOMPARE(QString::fromStdString(Restos(tmp->ruta())), QString());
        QCOMPARE(QString::fromStdString(test::ListarCarpeta(temporales)), QString());
        QCOMPARE(QString::fromStdString(test::ListarCarpeta(espacio->Raiz() / "PDF")), QString());
        // No converter left running on its own.
        for (const auto& p : fs::directory_iterator("/proc")) {
            const std::string cmd = test::LeerTodo(p.path() / "cmdline");
            QVERIFY2(cmd.find(espacio->Raiz().string()) == std::string::npos, cmd.c_str());
        }
        QVERIFY(LeerRecuperacion(doc).has_value()); // the change waits in the copy
    }

    // kill -9 at random moments (a fixed seed) of a window saving a large document over and
    // over: the document always reads, with the value of a finished save; the temporary of
    // the interrupted save goes at the next start.
    void mataUnaFinestraEnMigDUnDesatNoTrencaRes() {
        const fs::path doc = test::CrearJustificacionGrande(*espacio, "Prova", 4000);
        std::mt19937 azar(20261215);
        int aMigDesar = 0;
        const int n = Rondas(6);
        for (int ronda = 0; ronda < n; ++ronda) {
            const std::string valorAnterior = TSolicitud::Cargar(doc).Campo("solmunif");
            const std::string prefijo = "R" + std::to_string(ronda) + "V";
            test::ProcesoCli v = Ventana(prefijo, "desar");
            QTRY_VERIFY_WITH_TIMEOUT(Contiene(v, "desat 0"), 120000);
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(azar)));
            v.Senal(SIGKILL);
            QVERIFY(v.Terminado(30s));
            const std::string salida = v.Esperar().out;
            // Saves reported done: the document holds the last of them or the one under way.
            const int hechos = static_cast<int>(std::count(salida.begin(), salida.end(), '\n')) -
                               1; // less "llest"
            const std::string valor = TSolicitud::Cargar(doc).Campo("solmunif");
            QVERIFY2(valor == prefijo + std::to_string(hechos - 1) ||
                         valor == prefijo + std::to_string(hechos),
                     (valor + " / " + std::to_string(hechos)).c_str());
            QVERIFY(valor != valorAnterior);
            TSolicitud s = TSolicitud::Cargar(doc);
            QCOMPARE(s.Cabecera("hash"), s.CalcularHuella());
            if (!Restos(tmp->ruta()).empty())
                ++aMigDesar;
            LimpiarRestos(*espacio);
            QCOMPARE(QString::fromStdString(Restos(tmp->ruta())), QString());
        }
        qInfo("rondes %d, morta a mig desar %d", n, aMigDesar);
        // The kills must land inside saves, or the test proves little.
        QVERIFY(aMigDesar > 0);
    }
};

QTEST_MAIN(TstVentanaInterrumpida)
#include "tst_ventana_interrumpida.moc"
