// Documents are read off the UI thread: the window keeps its event loop while a large one is
// decrypted and read; a wait window with its name and "Cancel·lar" comes only when the work
// lasts, and a cancel leaves everything as it was; a failure on the worker comes back as a
// message.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <semaphore>
#include <thread>

#include "Soporte.h"
#include "VentanaPrueba.h"
#include "form/Justificacion.h"
#include "form/gui/TFPIC.h"
#include "help/TextosAyuda.h"
#include "help/gui/TFEsperaTrabajo.h"
#include "shell/gui/AbrirDocumentoArgumento.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class TstAbrirSegundoPlano : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        TFEsperaTrabajo::PonerObservador(nullptr);
        TFEsperaTrabajo::PonerAntesDelTrabajo(nullptr);
    }

    // Quick work shows nothing; long work shows the window after the delay while the UI
    // thread keeps running; a cancel returns at once and the worker's end is harmless.
    void esperaNomesQuanDuraICancelTornaDeSeguida() {
        int ventanas = 0;
        TFEsperaTrabajo::PonerObservador([&](TFEsperaTrabajo&) { ++ventanas; });
        QCOMPARE(EjecutarConEspera<int>(nullptr, QStringLiteral("ràpid"), [] { return 7; }), 7);
        QCOMPARE(ventanas, 0);

        auto soltar = std::make_shared<std::atomic<bool>>(false);
        auto acabat = std::make_shared<std::atomic<bool>>(false);
        int tics = 0;
        QTimer rellotge;
        connect(&rellotge, &QTimer::timeout, [&] { ++tics; });
        rellotge.start(20);
        QString text;
        TFEsperaTrabajo::PonerObservador([&](TFEsperaTrabajo& w) {
            ++ventanas;
            text = w.Texto()->text();
            QTimer::singleShot(200, &w, [&w] { QTest::mouseClick(w.BCancelar(), Qt::LeftButton); });
        });
        QElapsedTimer t;
        t.start();
        const auto r = EjecutarConEspera<int>(nullptr, QStringLiteral("S'està obrint la Prova…"),
                                              [soltar, acabat] {
                                                  while (!*soltar)
                                                      std::this_thread::sleep_for(5ms);
                                                  *acabat = true;
                                                  return 1;
                                              });
        QVERIFY(!r);
        QCOMPARE(ventanas, 1);
        QCOMPARE(text, QStringLiteral("S'està obrint la Prova…"));
        QVERIFY(t.elapsed() >= TFEsperaTrabajo::kRetardoMs);
        QVERIFY2(tics >= 5, qPrintable(QString::number(tics))); // the UI thread never stopped
        QVERIFY(!*acabat);
        *soltar = true;
        QTRY_VERIFY(*acabat);
    }

    // Whatever the worker throws comes back on the UI thread as a message for the user.
    void errorsDelTreballadorEsTornenMissatges() {
        const std::vector<std::pair<std::function<int()>, QString>> casos{
            {[]() -> int { throw ErrorVintara("El fitxer no és una sol·licitud."); },
             QStringLiteral("El fitxer no és una sol·licitud.")},
            {[]() -> int { throw std::bad_alloc(); }, QTexto(TextosAyuda::SinMemoria)},
            {[]() -> int { throw std::runtime_error("x"); },
             QTexto(TextosAyuda::ErrorInesperado) + QStringLiteral("x")},
            {[]() -> int { throw 3; }, QTexto(TextosAyuda::ErrorInesperado) + QStringLiteral("?")},
        };
        for (const auto& [trabajo, mensaje] : casos) {
            try {
                (void)EjecutarConEspera<int>(nullptr, QStringLiteral("x"), trabajo);
                QFAIL("no error");
            } catch (const ErrorVintara& e) {
                QCOMPARE(QString::fromUtf8(e.what()), mensaje);
            }
        }
    }

    // A real large document: cancelled, no window and no lock stay and the file is as it
    // was; opened to the end, it shows its data.
    void documentGranEsCancelaIDespresSObre() {
        test::CarpetaTemporal tmp;
        EspacioTrabajo espacio(tmp.ruta());
        espacio.Preparar();
        TFPrincipal principal(espacio);
        InstalarVentanaJustificacion(principal);
        const fs::path doc = test::CrearJustificacionGrande(espacio, "Gran", 8000);
        const std::string desat = test::LeerTodo(doc);
        AvisosGuion avisos;
        int ventanas = 0;
        // The read is held until the user has cancelled, however fast the machine reads it.
        std::binary_semaphore llegit(0);
        TFEsperaTrabajo::PonerAntesDelTrabajo([&llegit] { llegit.acquire(); });
        TFEsperaTrabajo::PonerObservador([&](TFEsperaTrabajo& w) {
            ++ventanas;
            QVERIFY(w.Texto()->text().contains(QStringLiteral("Gran")));
            QTimer::singleShot(0, &w, [&w, &llegit] {
                QTest::keyClick(&w, Qt::Key_Escape);
                llegit.release();
            });
        });
        // As the desktop hands it over: a cancel is the user's choice, not a failure to tell.
        QVERIFY(!AbrirDocumentoArgumento(principal, doc));
        QCOMPARE(ventanas, 1);
        QCOMPARE(avisos.Textos(), QStringList());
        QVERIFY(principal.VentanasDocumento().empty());
        QVERIFY(TBloqueo::Intentar(doc).has_value());
        QVERIFY(test::LeerTodo(doc) == desat);
        QCOMPARE(avisos.imprevistos, 0);

        TFEsperaTrabajo::PonerObservador(nullptr);
        TFEsperaTrabajo::PonerAntesDelTrabajo(nullptr);
        TFPIC* v = test::AbrirVentanaPrueba(principal, "Gran");
        QVERIFY(v);
        QCOMPARE(v->Modelo()->Campo("solnif"), std::string("B12345674"));
    }
};

QTEST_MAIN(TstAbrirSegundoPlano)
#include "tst_abrir_segundo_plano.moc"
