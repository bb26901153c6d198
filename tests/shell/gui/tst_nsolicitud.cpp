// New justification dialog: typing rules, enabling, refusals and creation against the
// agency test server.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AgenciaPrueba.h"
#include "Soporte.h"
#include "server/TConfiguracion.h"
#include "server/TextosServidor.h"
#include "shell/AlmacenSolicitudes.h"
#include "shell/TextosPanel.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TNsolicitud.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// A message box on the screen runs its own event loop; this one does too, so that whatever
// the dialog left running meets the loop as it does for the user.
class AvisosConBucle : public AvisosGuion {
public:
    // Spins a local loop for 300 ms before the base class records the message and picks the
    // answer, so timers and queued events are delivered while the dialog is still waiting inside
    // its call.
    RespuestaAviso Mensaje(QWidget* padre, const QString& texto, IconoAviso icono,
                           BotonesAviso botones) override {
        QEventLoop bucle;
        QTimer::singleShot(300, &bucle, &QEventLoop::quit);
        bucle.exec();
        return AvisosGuion::Mensaje(padre, texto, icono, botones);
    }
};

// A string_view need not end in a null character, so the length is passed along.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

// Drives TNsolicitud from outside through its edits, its buttons and Aceptar, with an AvisosGuion
// object in place of the message boxes. The server is either a pair of functions put in with
// PonerPeticionPorDefecto or a local test server whose port ApuntarA writes to the configuration.
// Aceptar returns only when the attempt is over, so the checks follow it directly, and anything
// that must happen during a request is hooked up before the call.
class TstNsolicitud : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;

    // Edit 1 is the name, 2 the project code and 3 to 6 the four web groups. "1234.5678.9012.345"
    // puts 345 in Edit(6); a missing group gives an empty box, since value() returns an empty
    // string past the end.
    void Rellenar(TNsolicitud& d, const QString& nombre, const QString& codigo,
                  const QString& web) {
        d.Edit(1)->setText(nombre);
        d.Edit(2)->setText(codigo);
        const QStringList grupos = web.split(QLatin1Char('.'));
        for (int i = 0; i < 4; ++i)
            d.Edit(3 + i)->setText(grupos.value(i));
    }
    // Changes the workspace's own configuration file. The retry test calls it with the dialog
    // already built, so the dialog has to pick up the address at the time of the request.
    void ApuntarA(int puerto) {
        ModificarConfiguracion(espacio->Fichero("conf.bd"), [&](TConfiguracion& c) {
            c.PonerValor("servlet", "servidor", "127.0.0.1");
            c.PonerValor("servlet", "puerto", std::to_string(puerto));
        });
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no document or server
    // setting carries over from one to the next.
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta());
        espacio->Preparar();
    }

    void tecleoYHabilitado() {
        TNsolicitud d(*espacio);
        QCOMPARE(d.windowTitle(), QStringLiteral("Nova sol·licitud"));
        QVERIFY(!d.Accepta()->isEnabled());
        QVERIFY(!d.Progreso()->isVisibleTo(&d));
        // Slash, colon, question mark, quote, bar, angle brackets and backslash are dropped as
        // typed; the asterisk stays.
        QTest::keyClicks(d.Edit(1), QStringLiteral("a/b:c*d?\"e|f<g>h\\i"));
        QCOMPARE(d.Edit(1)->text(), QStringLiteral("abc*defghi"));
        QTest::keyClicks(d.Edit(3), QStringLiteral("1a2b3"));
        QCOMPARE(d.Edit(3)->text(), QStringLiteral("123"));
        // The box holds 123, so 4 completes the group and 5 is not taken.
        QTest::keyClicks(d.Edit(3), QStringLiteral("45"));
        QCOMPARE(d.Edit(3)->text(), QStringLiteral("1234")); // four at most
        Rellenar(d, "Nom", "ABC12-345", "1234.5678.9012.345");
        QVERIFY(!d.Accepta()->isEnabled()); // a group of three digits
        d.Edit(6)->setText(QStringLiteral("3456"));
        QVERIFY(d.Accepta()->isEnabled());
        // Emptying a field has to disable the button again; the check is not made just once.
        d.Edit(2)->clear();
        QVERIFY(!d.Accepta()->isEnabled());
        QCOMPARE(d.Edit(1)->maxLength(), 50);
        QCOMPARE(d.Edit(2)->maxLength(), 20);
    }

    // The four web-code groups typed and pasted as one code, and Enter from the last one.
    void grupsDelCodiWebComUnSolCamp() {
        AvisosGuion avisos;
        int peticiones = 0;
        std::string webPedida;
        // The first function replaces the request, taking the project and web codes, with nullopt
        // as a refusal; the second gives the reason to show. Both are static state shared by later
        // dialogs and the first refers to locals here, so they are taken out again before the test
        // ends.
        TNsolicitud::PonerPeticionPorDefecto(
            [&](const std::string&, const std::string& w) -> std::optional<TXml> {
                ++peticiones;
                webPedida = w;
                return std::nullopt;
            },
            [] { return std::string("no"); });
        TNsolicitud d(*espacio);
        d.show();
        // Without an active window there is no focus widget, and the keys below would have no
        // target.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Edit(1)->setText(QStringLiteral("Nom"));
        d.Edit(2)->setText(QStringLiteral("ABC12-345"));
        d.Edit(3)->setFocus();
        // 1 to 4 fill Edit(3), which passes the focus on, so the 5 lands in Edit(4).
        for (const char c : std::string("12345")) // as typed: each key to the focused box
            QTest::keyClick(QApplication::focusWidget(), c);
        QCOMPARE(d.Edit(3)->text(), QStringLiteral("1234"));
        QCOMPARE(d.Edit(4)->text(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), d.Edit(4));
        // The first Backspace removes the 5. The second finds Edit(4) empty, moves to Edit(3) and
        // deletes there, leaving 123.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); // empty: back a group
        QCOMPARE(QApplication::focusWidget(), d.Edit(3));
        QCOMPARE(d.Edit(3)->text(), QStringLiteral("123"));

        // Only a whole code is spread; anything else goes through the box's digit filter.
        const struct {
            QString portapapers;
            // Boxes 3 to 6 after the paste. The rows build on each other: the third has only
            // twelve digits, so just 1234 enters Edit(4) and the rest stays from the second row.
            // "9x9" is refused whole and leaves 1234 in place.
            QStringList grups;
        } casos[] = {
            {QStringLiteral(" 1111.2222.3333.4444\n"),
             {QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("3333"),
              QStringLiteral("4444")}},
            {QStringLiteral("5555-6666 7777 8888"),
             {QStringLiteral("5555"), QStringLiteral("6666"), QStringLiteral("7777"),
              QStringLiteral("8888")}},
            {QStringLiteral("1234.5678.9012"),
             {QStringLiteral("5555"), QStringLiteral("1234"), QStringLiteral("7777"),
              QStringLiteral("8888")}},
            {QStringLiteral("9x9"),
             {QStringLiteral("5555"), QStringLiteral("1234"), QStringLiteral("7777"),
              QStringLiteral("8888")}},
        };
        for (const auto& c : casos) {
            QGuiApplication::clipboard()->setText(c.portapapers);
            // The paste goes into the second box on purpose: a whole code must still spread from
            // Edit(3). Selecting everything lets a partial paste replace the full group.
            d.Edit(4)->setFocus();
            d.Edit(4)->selectAll();
            QTest::keySequence(d.Edit(4), QKeySequence::Paste);
            QStringList grups;
            for (int i = 3; i <= 6; ++i)
                grups << d.Edit(i)->text();
            QCOMPARE(grups, c.grups);
        }
        // A refused paste does not move the focus on.
        QCOMPARE(QApplication::focusWidget(), d.Edit(4));
        QVERIFY(d.Accepta()->isEnabled());
        d.Edit(6)->setFocus();
        // Enter runs the whole request before keyClick returns, so the functions can be taken out
        // on the next line. The groups reach the request joined with dots.
        QTest::keyClick(d.Edit(6), Qt::Key_Return);
        TNsolicitud::PonerPeticionPorDefecto(nullptr, nullptr);
        QCOMPARE(peticiones, 1);
        QCOMPARE(webPedida, std::string("5555.1234.7777.8888"));
    }

    void nombreExistenteYRechazoDelServidor() {
        AvisosGuion avisos;
        // Takes the name "Usat" beforehand, so that the first attempt collides with it.
        QVERIFY(TAlmacenSolicitudes(espacio->RutaSolicitudes()).Crear("Usat", "ABC12-1").ok());
        int peticiones = 0;
        std::string codigoPedido, webPedida;
        TNsolicitud::PonerPeticionPorDefecto(
            [&](const std::string& c, const std::string& w) -> std::optional<TXml> {
                ++peticiones;
                codigoPedido = c;
                webPedida = w;
                if (c != "ABC12-345")
                    return std::nullopt;
                // An empty root element is enough of a project for the document to be created.
                return TXml::Leer("<proyecto/>");
            },
            [] { return std::string("(EXPVNT-001) - El codi projecte introduït no és correcte"); });
        TNsolicitud d(*espacio);
        // The code XX would be refused by the request too, but the name is trimmed and checked
        // first, so the request count stays at 0.
        Rellenar(d, "  Usat ", "XX", "1234.5678.9012.3456");
        d.Aceptar();
        QCOMPARE(d.Edit(1)->text(), QStringLiteral("Usat"));
        QCOMPARE(avisos.Textos(),
                 QStringList{QString::fromUtf8(TextosPanel::YaExisteNueva.data())});
        QCOMPARE(peticiones, 0);
        QVERIFY(d.Edit(1)->isEnabled() && d.Accepta()->isEnabled());

        d.Edit(1)->setText(QStringLiteral("  Nova  "));
        d.Aceptar();
        QCOMPARE(peticiones, 1);
        QCOMPARE(webPedida, std::string("1234.5678.9012.3456"));
        // The text comes from the second function, shown unchanged.
        QCOMPARE(avisos.mensajes.back().texto,
                 QStringLiteral("(EXPVNT-001) - El codi projecte introduït no és correcte"));
        QVERIFY(avisos.mensajes.back().icono == IconoAviso::Advertencia);
        QVERIFY(!d.Hecho());
        QVERIFY(!d.Progreso()->isVisibleTo(&d));
        QVERIFY(d.Edit(2)->isEnabled() && d.Accepta()->isEnabled());
        QVERIFY(!TAlmacenSolicitudes(espacio->RutaSolicitudes()).Existe("Nova"));

        // Corrected code: the request runs again and the document is written.
        d.Edit(2)->setText(QStringLiteral("ABC12-345"));
        // Same dialog, not a new one: the refusal must leave it able to run again.
        d.Aceptar();
        TNsolicitud::PonerPeticionPorDefecto(nullptr, nullptr);
        QCOMPARE(peticiones, 2);
        QVERIFY(d.Hecho());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Nombre(), std::string("Nova"));
        TSolicitud doc = TSolicitud::Cargar(espacio->Documento("Nova"));
        // The reply was an empty element, so these header values cannot have come from it.
        QCOMPARE(doc.Cabecera("versionform"), std::string("VNT12"));
        QCOMPARE(doc.Cabecera("versionproy"), std::string("06/07/2012"));
        QCOMPARE(doc.Cabecera("version"), std::string("2.3"));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void contraLaAgenciaDePrueba() {
        AvisosGuion avisos;
        test::AgenciaPrueba agencia;
        ApuntarA(agencia.Puerto());
        TNsolicitud d(*espacio);
        bool progresoVisto = false;
        // The busy state exists only while Aceptar runs and is undone before it returns, so it is
        // captured from the signal and checked afterwards.
        connect(&d, &TNsolicitud::PeticionIniciada, this, [&] {
            progresoVisto = d.Progreso()->isVisibleTo(&d) &&
                            d.EtiquetaProgreso()->text() ==
                                QStringLiteral("Recuperant dades del projecte...") &&
                            !d.Edit(1)->isEnabled() && !d.Accepta()->isEnabled();
        });
        Rellenar(d, "Projecte", "IND12-0001", "1234.5678.9012.9999"); // wrong web code
        d.Aceptar();
        QVERIFY(progresoVisto);
        QVERIFY(!d.Hecho());
        QCOMPARE(avisos.mensajes.size(), size_t(1));
        QVERIFY(!avisos.mensajes[0].texto.isEmpty());

        // Only the last group was wrong, 9999 instead of 3456; the other fields are used as they
        // were left.
        d.Edit(6)->setText(QStringLiteral("3456"));
        d.Aceptar();
        // On failure the messages shown so far are printed, which gives the dialog's own reason.
        QVERIFY2(d.Hecho(), qPrintable(avisos.Textos().join(QLatin1Char('|'))));
        QVERIFY(d.DatosProyecto().has_value());
        QCOMPARE(TSolicitud::Cargar(espacio->Documento("Projecte")).Cabecera("versionform"),
                 std::string("VNT12"));
    }

    void servidorQueNoResponde() {
        AvisosGuion avisos;
        // No server is started here, so the request ends with an error, not with a refusal of the
        // codes.
        ApuntarA(test::PuertoCerrado());
        TNsolicitud d(*espacio);
        Rellenar(d, "Projecte", "IND12-0001", "1234.5678.9012.3456");
        d.Aceptar();
        QVERIFY(!d.Hecho());
        QCOMPARE(avisos.mensajes.size(), size_t(1));
        QVERIFY(!avisos.mensajes[0].texto.isEmpty());
        QVERIFY(d.Accepta()->isEnabled());
        QVERIFY(!TAlmacenSolicitudes(espacio->RutaSolicitudes()).Existe("Projecte"));
    }

    // Every way "Nova" can get no project data leaves the dialog running with the reason
    // shown and the typed fields back; the same dialog then succeeds once corrected.
    void fallosSinCaidaYReintento_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("servidor"); // agencia, caida, cerrado
        QTest::addColumn<QString>("motivo");   // beginning of the warning
        QTest::newRow("no justificable") << "IND12-0009"
                                         << "9999.0000.9999.0000"
                                         << "agencia" << Q(TextosServidor::Expvnt003);
        QTest::newRow("servei de dades") << "IND12-0010"
                                         << "1010.1010.1010.1010"
                                         << "agencia" << Q(TextosServidor::WsAcceso);
        // Same project as the retry, differing only in the last web group.
        QTest::newRow("codi web erroni") << "IND12-0001"
                                         << "1234.5678.9012.9999"
                                         << "agencia" << Q(TextosServidor::Expvnt002);
        QTest::newRow("connexio tallada")
            << "IND12-0001"
            << "1234.5678.9012.3456"
            << "caida" << QStringLiteral("Error transferint dades amb el servidor.");
        QTest::newRow("servidor aturat") << "IND12-0001"
                                         << "1234.5678.9012.3456"
                                         << "cerrado" << Q(TextosServidor::MotivoRefusada);
    }
    void fallosSinCaidaYReintento() {
        QFETCH(QString, codigo);
        QFETCH(QString, web);
        QFETCH(QString, servidor);
        QFETCH(QString, motivo);
        AvisosConBucle avisos;
        test::AgenciaPrueba agencia;
        // A default action gives the cut connection of "connexio tallada"; the cancelling test
        // sets the second value to true to get silence instead.
        test::ServidorCrudo caida([](const std::string&, int) { return test::AccionCruda{}; });
        // The agency server runs in every row, whichever port is chosen here, because the retry
        // below needs it.
        ApuntarA(servidor == "agencia" ? agencia.Puerto()
                 : servidor == "caida" ? caida.Puerto()
                                       : test::PuertoCerrado());
        TNsolicitud d(*espacio);
        d.show();
        Rellenar(d, "Projecte", codigo, web);
        // The click returns after the message has been answered, 300 ms loop included;
        // processEvents then delivers what is still queued before the state is checked.
        QTest::mouseClick(d.Accepta(), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!d.Hecho());
        QCOMPARE(avisos.mensajes.size(), std::size_t{1});
        // Only the beginning is compared, as the row gives no more than that.
        QVERIFY2(avisos.mensajes[0].texto.startsWith(motivo), qPrintable(avisos.mensajes[0].texto));
        QVERIFY(avisos.mensajes[0].icono == IconoAviso::Advertencia);
        QVERIFY(d.isVisible() && !d.Ocupado());
        QCOMPARE(d.Edit(2)->text(), codigo);
        QVERIFY(d.Edit(2)->isEnabled() && d.Accepta()->isEnabled());
        QVERIFY(!TAlmacenSolicitudes(espacio->RutaSolicitudes()).Existe("Projecte"));

        ApuntarA(agencia.Puerto());
        // All fields are filled again, since some rows use another project's codes.
        Rellenar(d, "Projecte", "IND12-0001", "1234.5678.9012.3456");
        QTest::mouseClick(d.Accepta(), Qt::LeftButton);
        QVERIFY2(d.Hecho(), qPrintable(avisos.Textos().join(QLatin1Char('|'))));
        QVERIFY(TAlmacenSolicitudes(espacio->RutaSolicitudes()).Existe("Projecte"));
    }

    // "Cancel·la" and Escape stop a request the server never answers: the dialog closes
    // within a second and nothing is written.
    void cancelarDuranteLaPeticion_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel·la") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelarDuranteLaPeticion() {
        QFETCH(bool, escape);
        AvisosGuion avisos;
        // Takes the request and never answers, so only the cancellation can end it.
        test::ServidorCrudo mudo([](const std::string&, int) {
            return test::AccionCruda{"", true};
        });
        ApuntarA(mudo.Puerto());
        // The whole folder listing is compared at the end, so a leftover file under another name
        // would be noticed too.
        const std::string antes = test::ListarCarpeta(espacio->RutaSolicitudes());
        TNsolicitud d(*espacio);
        d.show();
        Rellenar(d, "Projecte", "IND12-0001", "1234.5678.9012.3456");
        QElapsedTimer desdeCancelar;
        int ticks = 0;
        QTimer reloj;
        // At 50 ms a tick, the 600 ms before cancelling allow about 12 ticks; asking for 5 leaves
        // room for a slow machine.
        connect(&reloj, &QTimer::timeout, [&] { ++ticks; });
        reloj.start(50);
        // Set up before Aceptar, which does not return while the server is silent. It fires inside
        // that call, late enough for the request to be under way.
        QTimer::singleShot(600, &d, [&] {
            QVERIFY(d.Ocupado());
            desdeCancelar.start();
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelar2")),
                                  Qt::LeftButton);
        });
        d.Aceptar();
        // The timer is valid only if the function above got as far as starting it, so this proves
        // the cancellation came during the request.
        QVERIFY(desdeCancelar.isValid());
        QVERIFY2(desdeCancelar.elapsed() < 1000,
                 qPrintable(QString::number(desdeCancelar.elapsed())));
        QVERIFY(ticks >= 5); // the UI thread kept running while the server was silent
        // The cancellation object can still be asked after the dialog has closed; the pointer is
        // tested before it is used.
        QVERIFY(d.Cancelacion() && d.Cancelacion()->Cancelada());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
        QVERIFY(!d.Hecho());
        // Cancelling is the user's own choice, so it must not be reported as a failed request.
        QVERIFY(avisos.mensajes.empty());
        QCOMPARE(test::ListarCarpeta(espacio->RutaSolicitudes()), antes);
    }
};

QTEST_MAIN(TstNsolicitud)
#include "tst_nsolicitud.moc"
