// Two real starts of the program on one workspace: the second hands its document to the first
// and ends with 0; a socket left by a killed instance does not keep the next start from
// becoming the instance; a stopped instance does not keep a later start waiting for ever; and
// what the instance reads from its socket is refused unless it is a well-formed request.
#include <QLocalSocket>
#include <QTest>

#include <signal.h>

#include "ProcesoCli.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "shell/InstanciaEspacio.h"
#include "shell/MensajeInstancia.h"
#include "shell/gui/InstanciaUnica.h"
#include "storage/BloqueoFichero.h"
#include "storage/EspacioTrabajo.h"

using namespace vintara;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class TstInstanciaUnica : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;

    std::unique_ptr<test::ProcesoCli> Iniciar(const std::vector<std::string>& documentos = {}) {
        std::vector<std::string> args{"--home", espacio->Raiz().string()};
        args.insert(args.end(), documentos.begin(), documentos.end());
        return std::make_unique<test::ProcesoCli>(
            test::BinDir() / "src" / "app" / "gui" / "vintara", args,
            std::vector<std::string>{"TMPDIR=" + (tmp->ruta() / "tmp").string(),
                                     "QT_QPA_PLATFORM=offscreen"});
    }
    fs::path Socket() const { return NombreSocketInstancia(*espacio).toStdString(); }
    // The instance listens (a later start would find it).
    bool Escucha() const { return fs::exists(Socket()); }
    static bool AbiertoPor(const fs::path& doc, const test::ProcesoCli& p) {
        return TitularBloqueo(doc).value_or("").find("procés " + std::to_string(p.Pid())) !=
               std::string::npos;
    }
    // A later start ends by itself with 0 (the request was taken).
    static bool Entregado(test::ProcesoCli& p) {
        return p.Terminado(30s) && p.Esperar().codigo == 0;
    }

private slots:
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        fs::create_directories(tmp->ruta() / "tmp");
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta() / "ws");
        espacio->Preparar();
    }

    void laSegonaEntregaElDocumentIAcaba() {
        const fs::path una = test::CrearJustificacionPrueba(*espacio, "Una", "B12345674");
        const fs::path altra = test::CrearJustificacionPrueba(*espacio, "Altra", "B12345674");
        auto primera = Iniciar();
        QTRY_VERIFY_WITH_TIMEOUT(Escucha(), 60000);
        // The socket file is this user's only.
        QCOMPARE(fs::status(Socket()).permissions() &
                     (fs::perms::group_all | fs::perms::others_all),
                 fs::perms::none);
        auto segona = Iniciar({una.string()});
        QVERIFY(Entregado(*segona));
        QTRY_VERIFY_WITH_TIMEOUT(AbiertoPor(una, *primera), 30000);
        // Without a document: the running one only comes forward.
        auto tercera = Iniciar();
        QVERIFY(Entregado(*tercera));
        QVERIFY(!primera->Terminado(0ms));
        auto quarta = Iniciar({altra.string()});
        QVERIFY(Entregado(*quarta));
        QTRY_VERIFY_WITH_TIMEOUT(AbiertoPor(altra, *primera), 30000);
        QVERIFY(AbiertoPor(una, *primera));
        // Ended, it takes its socket away.
        primera->Senal(SIGTERM);
        QVERIFY(primera->Terminado(30s));
        QVERIFY(!fs::exists(Socket()));
    }

    void unSocolAbandonatNoImpedeixSerLaInstancia() {
        const fs::path una = test::CrearJustificacionPrueba(*espacio, "Una", "B12345674");
        const fs::path altra = test::CrearJustificacionPrueba(*espacio, "Altra", "B12345674");
        auto morta = Iniciar();
        QTRY_VERIFY_WITH_TIMEOUT(Escucha(), 60000);
        morta->Senal(SIGKILL);
        QVERIFY(morta->Terminado(30s));
        QVERIFY(fs::exists(Socket())); // left behind
        auto nova = Iniciar({una.string()});
        QTRY_VERIFY_WITH_TIMEOUT(AbiertoPor(una, *nova), 60000);
        auto seguent = Iniciar({altra.string()});
        QVERIFY(Entregado(*seguent));
        QTRY_VERIFY_WITH_TIMEOUT(AbiertoPor(altra, *nova), 30000);
    }

    // Stopped, the instance holds its socket but answers nothing: the later start gives up
    // after a few seconds and goes on by itself with the warning.
    void unaInstanciaQueNoRespon() {
        const fs::path una = test::CrearJustificacionPrueba(*espacio, "Una", "B12345674");
        auto aturada = Iniciar();
        QTRY_VERIFY_WITH_TIMEOUT(Escucha(), 60000);
        aturada->Senal(SIGSTOP);
        auto segona = Iniciar({una.string()});
        const std::string avis(kInstanciaNoRespon);
        QTRY_VERIFY_WITH_TIMEOUT(segona->ErroresHastaAhora().find(avis) != std::string::npos,
                                 30000);
        aturada->Senal(SIGCONT);
        QVERIFY(!TitularBloqueo(una)); // nobody opened it behind the user's back
    }

    // What reaches the socket is read with a limit and checked: anything else than a request
    // gets no answer and no document opened; the instance still serves the next one.
    void elSocolNomesAcceptaPeticionsBenFormades() {
        const fs::path una = test::CrearJustificacionPrueba(*espacio, "Una", "B12345674");
        auto primera = Iniciar();
        QTRY_VERIFY_WITH_TIMEOUT(Escucha(), 60000);
        const QByteArray casos[] = {
            QByteArray(64 * 1024, 'a'),                 // no end of line, far past the limit
            "OBRE Sol·licituds/Una.zef\n",              // relative
            QByteArray("OBRE ") + una.c_str() + "\r\n", // a control character
            QByteArray("OBRE ") + una.c_str() + ".x\n", // nothing there
            "OBRI\n",                                   // not a request
        };
        for (const QByteArray& c : casos) {
            QLocalSocket s;
            s.connectToServer(QString::fromStdString(Socket().string()));
            QVERIFY(s.waitForConnected(10000));
            s.write(c);
            s.waitForBytesWritten(10000);
            // Dropped without an answer, at once or when the read time is up.
            QVERIFY2(s.state() == QLocalSocket::UnconnectedState || s.waitForDisconnected(10000),
                     c.left(40).constData());
            QVERIFY(!s.readAll().contains("D'ACORD"));
        }
        QVERIFY(!TitularBloqueo(una));
        QVERIFY(!primera->Terminado(0ms));
        auto segona = Iniciar({una.string()});
        QVERIFY(Entregado(*segona));
        QTRY_VERIFY_WITH_TIMEOUT(AbiertoPor(una, *primera), 30000);
    }
};

QTEST_MAIN(TstInstanciaUnica)
#include "tst_instancia_unica.moc"
