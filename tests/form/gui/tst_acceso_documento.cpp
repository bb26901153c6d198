// A document window holds its document: no command writes it meanwhile; another window is
// offered a read-only view; and a submission left pending is resumed or discarded by the
// user's choice when the document is opened.
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AgenciaPrueba.h"
#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "form/Justificacion.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "server/DiarioPresentacion.h"
#include "server/OperacionesServidor.h"
#include "server/TConfiguracion.h"
#include "server/TextosServidor.h"
#include "server/gui/TFSocket.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/BloqueoFichero.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;
namespace fs = std::filesystem;

// Each test builds its own document in the temporary workspace and opens it through the main
// window, while AvisosGuion plays the user. Answers queued in respuestas are taken in order, and
// the messages shown are kept in mensajes. The script has to exist and hold its answers before
// Abrir is called, because opening a document can already ask questions.
class TstAccesoDocumento : public test::PruebaVentanas {
    Q_OBJECT

    fs::path Crear(const std::string& nombre) {
        return test::CrearJustificacionPrueba(*espacio, nombre, "B12345674");
    }

    TFPIC* Abrir(const std::string& nombre) { return test::AbrirVentanaPrueba(*principal, nombre); }

    // Puts --home and the test's own folder ahead of the arguments, so that the command works on
    // the same workspace as the open window. The list is taken by value because it is changed
    // here.
    test::SalidaProceso Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", tmp->ruta().string()});
        return test::Cli(args);
    }

private slots:
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    void finestraObertaBloquejaLesOrdres() {
        const fs::path doc = Crear("Prova");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        QVERIFY(v);
        // The window holds the document, so the command must be turned away with code 4. Its
        // message has to name the process that holds the file, which is this test program.
        const auto r = Cli({"edit", "Prova"});
        QCOMPARE(r.codigo, 4);
        QVERIFY2(r.err.find("no es pot modificar: el fitxer està obert a ") != std::string::npos,
                 r.err.c_str());
        QVERIFY(r.err.find("procés " + std::to_string(QCoreApplication::applicationPid())) !=
                std::string::npos);
        // The window is destroyed rather than just hidden, because the next command can only get
        // the document once its lock is gone.
        delete v;
        // Closed: the command gets it (and finds nothing to unlock).
        QCOMPARE(Cli({"edit", "Prova"}).codigo, 1);
        QCOMPARE(avisos.imprevistos, 0);
    }

    void unAltreEscriptorOfereixNomesConsulta() {
        const fs::path doc = Crear("Prova");
        const std::string abans = test::LeerTodo(doc);
        // The lock stays in a local until the test ends, so both openings below find the document
        // held.
        const TBloqueo altre = TBloqueo::Tomar(doc, "La sol·licitud Prova");
        {
            AvisosGuion avisos;
            // Declining the read-only view means that no window opens: Abrir gives null after that
            // single question.
            avisos.respuestas = {RespuestaAviso::No};
            QVERIFY(!Abrir("Prova"));
            QCOMPARE(avisos.mensajes.size(), size_t(1));
            QVERIFY(avisos.mensajes[0].texto.contains(QStringLiteral("ja està oberta per "
                                                                     "modificar-la a ")));
        }
        AvisosGuion avisos;
        avisos.respuestas = {RespuestaAviso::Si};
        TFPIC* v = Abrir("Prova");
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Sol·licitud: Prova (només consulta)"));
        // A read-only window refuses to save by throwing. The byte comparison further down
        // confirms that the refused save left the file as it was.
        QVERIFY_THROWS_EXCEPTION(ErrorVintara, v->GuardarSolicitud());
        // Closing asks nothing and writes nothing.
        QVERIFY(v->close());
        // The one message is still the offer made on opening, which proves that closing added
        // none.
        QCOMPARE(avisos.mensajes.size(), size_t(1));
        QVERIFY(test::LeerTodo(doc) == abans);
        QCOMPARE(avisos.imprevistos, 0);
    }

    void canviatAlDiscDesaAmbUnAltreNomOTornaACarregar() {
        const fs::path doc = Crear("Prova");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        QVERIFY(v);
        // Someone who does not honour locks writes the file underneath.
        const auto escriureDarrere = [&](const char* municipi) {
            TSolicitud s = TSolicitud::Cargar(doc);
            s.PonerCampo("solmunif", municipi);
            s.Guardar(doc);
        };
        // The order matters: the file changes after the window has read it and before the window
        // saves, so the save finds a document other than the one it loaded.
        escriureDarrere("TERRASSA");
        v->Modelo()->PonerCampo("solmunif", "SABADELL");
        // Yes saves under a new name: Prova keeps the TERRASSA written from outside, and the
        // window's SABADELL goes to Prova-2, which becomes the window's document.
        avisos.respuestas = {RespuestaAviso::Si};
        v->GuardarSolicitud();
        QCOMPARE(TSolicitud::Cargar(doc).Campo("solmunif"), std::string("TERRASSA"));
        QCOMPARE(TSolicitud::Cargar(espacio->Documento("Prova-2")).Campo("solmunif"),
                 std::string("SABADELL"));
        QCOMPARE(v->NombreDocumento(), std::string("Prova-2"));
        // The lock follows the document. The new file is held and the old one is free for others,
        // so both halves of the move are checked.
        QVERIFY(TitularBloqueo(espacio->Documento("Prova-2")));
        QVERIFY(!TitularBloqueo(doc));
        QVERIFY(avisos.mensajes[0].texto.contains(QStringLiteral("ha canviat al disc")));

        // Reload: the window shows what is on disk; nothing is written.
        const fs::path doc2 = espacio->Documento("Prova-2");
        {
            // The window now belongs to Prova-2, so the second outside change has to be made there
            // to be noticed.
            TSolicitud s = TSolicitud::Cargar(doc2);
            s.PonerCampo("solmunif", "MANRESA");
            s.Guardar(doc2);
        }
        v->Modelo()->PonerCampo("solmunif", "VIC");
        avisos.respuestas = {RespuestaAviso::No};
        v->GuardarSolicitud();
        QCOMPARE(v->Modelo()->Campo("solmunif"), std::string("MANRESA"));
        QCOMPARE(TSolicitud::Cargar(doc2).Campo("solmunif"), std::string("MANRESA"));
        // A Prova-3 would mean that No had also saved a copy; the typed VIC is simply dropped.
        QVERIFY(!fs::exists(espacio->Documento("Prova-3")));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void presentacioPendentEsReprenOEsDescarta() {
        // A proxy set in the environment could divert the requests meant for the local test
        // agency, so both spellings of each variable are cleared.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        // Declared before the agency that stores its data there, so the folder is destroyed after
        // it.
        test::CarpetaTemporal datos;
        test::AgenciaPrueba agencia({"--data", datos.ruta().string()});
        ModificarConfiguracion(espacio->Fichero("conf.bd"), [&](TConfiguracion& c) {
            c.PonerValor("servlet", "puerto", std::to_string(agencia.Puerto()));
        });
        const fs::path doc = Crear("Prova");
        // A run killed after the agency gave the code and before it answered the data.
        const auto codigo = PedirCodigo(*espacio, "VNT12", "B12345674");
        QVERIFY(codigo);
        // The journal is written by hand with a code the agency really issued and the identity
        // read from this very document, which lets the last opening finish the submission.
        GuardarDiario(doc, {*codigo, "15/12/2026 10:00", IdentidadEnFichero(doc)});

        {
            // Later, then discard: the journal stays, then goes; the document never changes.
            AvisosGuion avisos;
            // Two questions are asked: whether to resume and, if not, whether to discard. No to
            // both leaves the journal for another day.
            avisos.respuestas = {RespuestaAviso::No, RespuestaAviso::No};
            TFPIC* v = Abrir("Prova");
            QVERIFY(v);
            QVERIFY(avisos.mensajes[0].texto.contains(QString::fromStdString(*codigo)));
            QVERIFY(fs::exists(FicheroDiario(doc)));
            delete v;
        }
        {
            // Resumed through the connection window; "Sortir" keeps it pending, the document
            // as it was.
            test::ServidorCrudo mudo([](const std::string&, int) {
                return test::AccionCruda{"", true};
            });
            ModificarConfiguracion(espacio->Fichero("conf.bd"), [&](TConfiguracion& c) {
                c.PonerValor("servlet", "puerto", std::to_string(mudo.Puerto()));
            });
            const std::string desat = test::LeerTodo(doc);
            AvisosGuion avisos;
            avisos.respuestas = {RespuestaAviso::Si};
            int ventanas = 0;
            TFSocket::PonerObservador([&](TFSocket& w) {
                ++ventanas;
                // The click has to be scheduled beforehand, because Abrir returns only when the
                // attempt is over. Giving the window as context cancels the timer if the window
                // goes first.
                QTimer::singleShot(300, &w,
                                   [&w] { QTest::mouseClick(w.BCancelar(), Qt::LeftButton); });
            });
            TFPIC* v = Abrir("Prova");
            // The observer captures the local counter by reference, so it must be removed before
            // this block ends.
            TFSocket::PonerObservador(nullptr);
            QVERIFY(v);
            QCOMPARE(ventanas, 1);
            QVERIFY(fs::exists(FicheroDiario(doc)));
            QVERIFY(test::LeerTodo(doc) == desat);
            QCOMPARE(v->EstadoDocumento(), std::string());
            QVERIFY2(avisos.mensajes.back().texto.contains(QTexto(TextosServidor::MotivoCancelada)),
                     qPrintable(avisos.mensajes.back().texto));
            QVERIFY(!principal->findChild<QWidget*>(QStringLiteral("Espera")));
            delete v;
            // Points the settings back at the real agency, which the next block needs to complete
            // the submission.
            ModificarConfiguracion(espacio->Fichero("conf.bd"), [&](TConfiguracion& c) {
                c.PonerValor("servlet", "puerto", std::to_string(agencia.Puerto()));
            });
        }
        {
            AvisosGuion avisos;
            avisos.respuestas = {RespuestaAviso::Si};
            int ventanas = 0;
            // This observer only counts and presses nothing, so the resumed submission runs to its
            // end by itself.
            TFSocket::PonerObservador([&](TFSocket&) { ++ventanas; });
            TFPIC* v = Abrir("Prova");
            TFSocket::PonerObservador(nullptr);
            QVERIFY(v);
            QCOMPARE(ventanas, 1);
            QCOMPARE(v->EstadoDocumento(), std::string("Presentada"));
            // The code is the one requested at the start, so resuming reuses it instead of asking
            // for another. The window shows it after "VNT ", while the file keeps it bare.
            QCOMPARE(v->CodigoTOLVI(), "VNT " + *codigo);
            QCOMPARE(TSolicitud::Cargar(doc).CodigoZEFOR(), *codigo);
            QVERIFY(!fs::exists(FicheroDiario(doc)));
            QVERIFY(fs::exists(datos.ruta() / "enviaments" / (*codigo + "-1")));
            QCOMPARE(avisos.imprevistos, 0);
            delete v;
        }
        const fs::path altre = Crear("Altra");
        GuardarDiario(altre, {"1234", "", IdentidadEnFichero(altre)});
        AvisosGuion avisos;
        // No to resuming and then Yes to discarding removes the journal. The code in it is made
        // up, and it must not end up in the document either.
        avisos.respuestas = {RespuestaAviso::No, RespuestaAviso::Si};
        TFPIC* v = Abrir("Altra");
        QVERIFY(v);
        QVERIFY(!fs::exists(FicheroDiario(altre)));
        QCOMPARE(TSolicitud::Cargar(altre).CodigoZEFOR(), std::string());
        QCOMPARE(avisos.imprevistos, 0);
    }
};

QTEST_MAIN(TstAccesoDocumento)
#include "tst_acceso_documento.moc"
