// The connection window and the executor the windows give the server operations: the UI
// thread keeps running during each of the four requests, cancel is quick, and the user's
// clicks during a silent wait are dropped rather than fired late.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <thread>

#include "AgenciaPrueba.h"
#include "Soporte.h"
#include "server/OperacionesServidor.h"
#include "server/TConfiguracion.h"
#include "server/gui/EjecutorVentana.h"
#include "server/gui/TFSocket.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// What each request of the application does against one server.
using Operacion = std::function<bool(const EspacioTrabajo&, const fs::path&)>;

struct Peticion {
    const char* ruta;      // the servlet path element the server sees
    const char* respuesta; // its good answer
    bool visible;
    Operacion ejecutar;
};

const std::vector<Peticion>& Peticiones() {
    static const std::vector<Peticion> p = {
        {"datosjustificacion", "<projectes><projecte/></projectes>", false,
         [](const EspacioTrabajo& e, const fs::path&) {
             return RecuperarDatosProyecto(e, "IND12-0001", "1234.5678.9012.3456",
                                           EjecutorVentana(nullptr))
                 .has_value();
         }},
        {"telematica", "OK\r\nTELEMATICA", false,
         [](const EspacioTrabajo& e, const fs::path&) {
             return ConsultarTelematica(e, "IND12", EjecutorVentana(nullptr));
         }},
        {"obtener", "OK\r\n4242", true,
         [](const EspacioTrabajo& e, const fs::path& doc) {
             return ObtenerCodigo(e, doc, "B12345674", EjecutorVentana(nullptr)).has_value();
         }},
        {"procesar", "DECATEGORIA", true,
         [](const EspacioTrabajo& e, const fs::path& doc) {
             return EnviarDatos(e, doc, "IND12-0001", "<tforms/>", EjecutorVentana(nullptr));
         }},
    };
    return p;
}

} // namespace

class TstFSocket : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;
    fs::path documento;

    void ApuntarA(int puerto) {
        ModificarConfiguracion(espacio->Fichero("conf.bd"), [&](TConfiguracion& c) {
            c.PonerValor("servlet", "servidor", "127.0.0.1");
            c.PonerValor("servlet", "puerto", std::to_string(puerto));
        });
    }

private slots:
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta());
        espacio->Preparar();
        documento = espacio->Documento("Prova");
        TSolicitud s = TSolicitud::Nueva("IND12-0001");
        s.AsegurarDatos(false);
        s.PonerCampo("solnif", "B12345674");
        s.Guardar(documento);
    }
    void cleanup() { TFSocket::PonerObservador(nullptr); }

    // A server that takes its time: a timer of the UI thread keeps ticking, the connection
    // window shows (at once for the visible requests, after a moment for the silent ones)
    // with its texts and byte counts, and the answer is read as usual.
    void cuatroPeticionesSinBloquear_data() {
        QTest::addColumn<int>("n");
        for (int i = 0; i < int(Peticiones().size()); ++i)
            QTest::newRow(Peticiones()[i].ruta) << i;
    }
    void cuatroPeticionesSinBloquear() {
        QFETCH(int, n);
        const Peticion& p = Peticiones()[n];
        test::ServidorCrudo lento([&](const std::string&, int) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return test::AccionCruda{test::ServidorCrudo::Respuesta("200 OK", p.respuesta)};
        });
        ApuntarA(lento.Puerto());
        struct Visto {
            bool visible = false, modal = false;
            QString caption, mensaje, enviados, recibidos, tiempo;
        } visto;
        TFSocket::PonerObservador([&](TFSocket& w) {
            connect(&w, &TFSocket::Terminada, &w, [&visto, &w] {
                visto.visible = w.isVisible();
                visto.modal = w.isModal() || w.windowModality() == Qt::ApplicationModal;
                visto.caption = w.windowTitle();
                visto.mensaje = w.Lmensaje()->text();
                visto.enviados = w.Lenviados()->text();
                visto.recibidos = w.Lrecibidos()->text();
                visto.tiempo = w.Ltiempo()->text();
            });
        });
        int ticks = 0;
        QTimer reloj;
        connect(&reloj, &QTimer::timeout, [&] { ++ticks; });
        reloj.start(50);
        QVERIFY(p.ejecutar(*espacio, documento));
        reloj.stop();
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QCOMPARE(lento.Peticiones().size(), std::size_t{1});
        QVERIFY(lento.Peticiones()[0].find(std::string("/") + p.ruta) != std::string::npos);
        QVERIFY(visto.visible && visto.modal);
        QCOMPARE(visto.caption, QStringLiteral("Connexió"));
        QCOMPARE(visto.mensaje, QStringLiteral("Conexión finalizada."));
        QVERIFY(visto.enviados.toInt() > 0);
        QCOMPARE(visto.recibidos.toInt(), int(std::strlen(p.respuesta)));
        QVERIFY(visto.tiempo.startsWith(QStringLiteral("0:0")));
        QVERIFY(!QApplication::overrideCursor()); // the busy cursor went with the exchange
    }

    // "Sortir", Escape and the close box stop an exchange the server never answers within a
    // second; the record tells it was cancelled.
    void cancelarEnMenosDeUnSegundo_data() {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("como"); // 0 Sortir, 1 Escape, 2 close box
        QTest::newRow("visible, Sortir") << true << 0;
        QTest::newRow("visible, Escape") << true << 1;
        QTest::newRow("silenciosa, tancar") << false << 2;
        QTest::newRow("silenciosa, Sortir") << false << 0;
    }
    void cancelarEnMenosDeUnSegundo() {
        QFETCH(bool, visible);
        QFETCH(int, como);
        test::ServidorCrudo mudo([](const std::string&, int) {
            return test::AccionCruda{"", true};
        });
        tfConexion c;
        c.servidor = "127.0.0.1";
        c.puerto = std::to_string(mudo.Puerto());
        c.ruta = "/vintara/obtener";
        QElapsedTimer desde;
        TFSocket::PonerObservador([&](TFSocket& w) {
            QTimer::singleShot(800, &w, [&] {
                QVERIFY(w.Ejecutando() && w.isVisible());
                desde.start();
                if (como == 0)
                    QTest::mouseClick(w.BCancelar(), Qt::LeftButton);
                else if (como == 1)
                    QTest::keyClick(&w, Qt::Key_Escape);
                else
                    w.close();
            });
        });
        EjecutorVentana(nullptr)(c, visible);
        QVERIFY(desde.isValid());
        QVERIFY2(desde.elapsed() < 1000, qPrintable(QString::number(desde.elapsed())));
        QVERIFY(!c.respuesta);
        QCOMPARE(c.motivo, MotivoFallo::Cancelada);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A quick silent exchange shows no window, and a click and a key given meanwhile are
    // dropped: nothing fires once the wait is over.
    void clicsDuranteLaEsperaNoSeDisparan() {
        test::ServidorCrudo rapido([](const std::string&, int) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            return test::AccionCruda{test::ServidorCrudo::Respuesta("200 OK", "OK\r\nPAPER")};
        });
        ApuntarA(rapido.Puerto());
        QPushButton boton(QStringLiteral("Desa"));
        boton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boton));
        int clics = 0;
        connect(&boton, &QPushButton::clicked, [&] { ++clics; });
        bool ventanaVista = false;
        TFSocket::PonerObservador([&](TFSocket& w) {
            connect(&w, &TFSocket::Terminada, &w, [&] { ventanaVista = w.isVisible(); });
        });
        QTimer::singleShot(80, &boton, [&] {
            QTest::mouseClick(&boton, Qt::LeftButton);
            QTest::keyClick(&boton, Qt::Key_Space);
        });
        QVERIFY(!ConsultarTelematica(*espacio, "IND12", EjecutorVentana(&boton)));
        QApplication::processEvents();
        QTest::qWait(50);
        QCOMPARE(clics, 0);
        QVERIFY(!ventanaVista);
        QTest::mouseClick(&boton, Qt::LeftButton); // and the button works again afterwards
        QCOMPARE(clics, 1);
    }
};

QTEST_MAIN(TstFSocket)
#include "tst_fsocket.moc"
