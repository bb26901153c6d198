// Internet settings dialog: reading and writing the settings, the proxy rules and messages,
// the first opening with the system's proxy.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Soporte.h"
#include "server/MarcaPrimeraVez.h"
#include "server/TConfiguracion.h"
#include "server/gui/TFConexionInternet.h"
#include "shell/gui/AvisosGuion.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

const QString kErrorFichero = QStringLiteral("ERROR al leer el fichero de configuración:\r\n");
const QString kProxyVacio = QStringLiteral(
    "Los campos servidor y puerto en la configuración del PROXY no pueden estar vacíos.");
const QString kUsuarioVacio = QStringLiteral(
    "Los campos usuario y contraseña en la configuración del PROXY no pueden estar vacíos.");

} // namespace

class TstConexionInternet : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;
    TSistemaFalso sistema;

    fs::path Conf() const { return espacio->Fichero("conf.bd"); }
    TConfiguracion Leer() const { return TConfiguracion::Leer(Conf()); }
    void Poner(std::initializer_list<std::array<const char*, 3>> valores) {
        ModificarConfiguracion(Conf(), [&](TConfiguracion& c) {
            for (const auto& v : valores)
                c.PonerValor(v[0], v[1], v[2]);
        });
    }
    void Activar(QWidget& w) {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta());
        espacio->Preparar();
        BorrarMarcaPrimeraVez(*espacio);
        sistema = TSistemaFalso();
    }

    void abreConLosValoresDelFichero() {
        AvisosGuion avisos;
        Poner({{"proxy", "activo", "si"},
               {"proxy", "server", "proxy.local"},
               {"proxy", "pport", "3128"},
               {"proxy", "autentificacion", "si"},
               {"proxy", "user", "anna"},
               {"proxy", "pwd", "s3cr"},
               {"servlet", "modo", "False"}});
        TFConexionInternet d(*espacio, sistema);
        QCOMPARE(d.windowTitle(), QStringLiteral("Assistent de configuració del servidor"));
        QCOMPARE(d.Btobtenir()->text(), QStringLiteral("Obtenir Configuració Internet"));
        QCOMPARE(d.Action1()->text(), QStringLiteral("Accepta"));
        QCOMPARE(d.Action3()->text(), QStringLiteral("A&juda"));
        QVERIFY(d.RadioButton2()->isChecked());
        QVERIFY(d.GroupBox2()->isEnabled());
        QCOMPARE(d.Edit1()->text(), QStringLiteral("proxy.local"));
        QCOMPARE(d.Edit2()->text(), QStringLiteral("3128"));
        QVERIFY(d.CheckBox1()->isChecked());
        QVERIFY(d.Password()->isEnabled());
        QCOMPARE(d.Usuario()->text(), QStringLiteral("anna"));
        QCOMPARE(d.Password()->text(), QStringLiteral("s3cr"));
        QCOMPARE(d.Password()->echoMode(), QLineEdit::Password);
        // Hidden server fields.
        QVERIFY(!d.Servidor()->isVisibleTo(&d));
        QCOMPARE(d.Servidor()->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(d.Puerto()->text(), QStringLiteral("8766"));
        QCOMPARE(d.Ruta()->text(), QStringLiteral("/vintara/obtener"));
        QVERIFY(d.Segur()->isChecked());
        QVERIFY(!d.Estandard()->isChecked());
        QVERIFY(avisos.mensajes.empty());
        QVERIFY(!fs::exists(espacio->Fichero("conf.xml")));

        // "activo" other than "no" is proxy mode; authentication "no" empties the user.
        Poner({{"proxy", "activo", "x"}, {"proxy", "autentificacion", "no"}});
        TFConexionInternet e(*espacio, sistema);
        QVERIFY(e.RadioButton2()->isChecked());
        QVERIFY(!e.CheckBox1()->isChecked());
        QVERIFY(e.Usuario()->text().isEmpty());
        QVERIFY(!e.Usuario()->isEnabled());
    }

    void directoEscribeVaciosYConservaElResto() {
        AvisosGuion avisos;
        Poner({{"proxy", "activo", "si"},
               {"proxy", "server", "p"},
               {"proxy", "pport", "1"},
               {"proxy", "autentificacion", "si"},
               {"proxy", "user", "u"},
               {"proxy", "pwd", "c"},
               {"servlet", "registrar", "/reg"},
               {"acrobat", "valor", "a"},
               {"servlet", "modo", "qualsevol"}});
        TFConexionInternet d(*espacio, sistema);
        QVERIFY(d.Estandard()->isChecked());
        d.RadioButton1()->click();
        QVERIFY(!d.GroupBox2()->isEnabled());
        QVERIFY(d.Edit1()->text().isEmpty());
        QVERIFY(!d.CheckBox1()->isChecked());
        QVERIFY(!d.CheckBox1()->isEnabled());
        d.Action1()->trigger();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto c = Leer();
        QCOMPARE(c.Valor("proxy", "activo"), std::string("no"));
        for (const char* e : {"server", "pport", "user", "pwd"})
            QCOMPARE(c.Valor("proxy", e), std::string());
        QCOMPARE(c.Valor("proxy", "autentificacion"), std::string("no"));
        QCOMPARE(c.Valor("servlet", "modo"), std::string("True"));
        QCOMPARE(c.Valor("servlet", "servidor"), std::string("127.0.0.1"));
        QCOMPARE(c.Valor("servlet", "registrar"), std::string("/reg"));
        QCOMPARE(c.Valor("acrobat", "valor"), std::string("a"));
        QVERIFY(avisos.mensajes.empty());
        QVERIFY(!fs::exists(espacio->Fichero("conf.xml")));
    }

    void reglasDelProxyConSusMensajesYFoco() {
        AvisosGuion avisos;
        const std::string antes = test::LeerTodo(Conf());
        TFConexionInternet d(*espacio, sistema);
        Activar(d);
        // No system proxy: selecting proxy mode leaves both fields empty.
        d.RadioButton2()->click();
        QVERIFY(d.Edit1()->isEnabled());
        QVERIFY(d.Edit1()->text().isEmpty());
        QVERIFY(!d.Accepta());
        QCOMPARE(avisos.Textos().last(), kProxyVacio);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Edit1()));

        d.Edit1()->setText(QStringLiteral("proxy.local"));
        QVERIFY(!d.Accepta());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Edit2()));
        // Only digits reach the port.
        QTest::keyClicks(d.Edit2(), QStringLiteral("3a1b2x8"));
        QCOMPARE(d.Edit2()->text(), QStringLiteral("3128"));
        QTest::keyClicks(d.Edit2(), QStringLiteral("99"));
        QCOMPARE(d.Edit2()->text(), QStringLiteral("31289"));

        d.CheckBox1()->click();
        QVERIFY(d.Usuario()->isEnabled());
        QVERIFY(!d.Accepta());
        QCOMPARE(avisos.Textos().last(), kUsuarioVacio);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Usuario()));
        d.Usuario()->setText(QStringLiteral("anna"));
        QVERIFY(!d.Accepta());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.Password()));
        QCOMPARE(test::LeerTodo(Conf()), antes); // nothing written so far
        QVERIFY(d.isVisible());

        // Unchecking empties the credentials.
        d.Password()->setText(QStringLiteral("x"));
        d.CheckBox1()->click();
        QVERIFY(d.Usuario()->text().isEmpty());
        QVERIFY(d.Password()->text().isEmpty());
        d.CheckBox1()->click();
        d.Usuario()->setText(QStringLiteral("anna"));
        d.Password()->setText(QStringLiteral("s3&cr"));
        // Enter in the port accepts.
        d.Edit2()->setFocus();
        QTest::keyClick(d.Edit2(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
        const auto c = Leer();
        QCOMPARE(c.Valor("proxy", "activo"), std::string("si"));
        QCOMPARE(c.Valor("proxy", "server"), std::string("proxy.local"));
        QCOMPARE(c.Valor("proxy", "pport"), std::string("31289"));
        QCOMPARE(c.Valor("proxy", "autentificacion"), std::string("si"));
        QCOMPARE(c.Valor("proxy", "user"), std::string("anna"));
        QCOMPARE(c.Valor("proxy", "pwd"), std::string("s3&cr"));
        QCOMPARE(avisos.mensajes.size(), size_t(4));
    }

    void estandardYSegurSeExcluyen() {
        AvisosGuion avisos;
        TFConexionInternet d(*espacio, sistema);
        d.Segur()->click();
        QVERIFY(d.Segur()->isChecked());
        QVERIFY(!d.Estandard()->isChecked());
        d.Action1()->trigger();
        QCOMPARE(Leer().Valor("servlet", "modo"), std::string("False"));
        TFConexionInternet e(*espacio, sistema);
        QVERIFY(e.Segur()->isChecked());
        e.Estandard()->click();
        QVERIFY(!e.Segur()->isChecked());
        e.Action1()->trigger();
        QCOMPARE(Leer().Valor("servlet", "modo"), std::string("True"));
    }

    void primeraVezConElProxyDelSistema() {
        AvisosGuion avisos;
        // The marker is found whatever the letter case of its name.
        fs::create_directories(espacio->Carpeta("Llistats/"));
        test::EscribirTodo(espacio->Carpeta("Llistats/") / "PRIMERA.bd", "");
        Poner({{"proxy", "activo", "no"}});
        sistema.variables["http_proxy"] = "http://usuari:clau@proxy.sistema:8080/";
        {
            TFConexionInternet d(*espacio, sistema);
            QVERIFY(d.RadioButton2()->isChecked());
            QCOMPARE(d.Edit1()->text(), QStringLiteral("proxy.sistema"));
            QCOMPARE(d.Edit2()->text(), QStringLiteral("8080"));
            QCOMPARE(d.Ruta()->text(), QStringLiteral("/vintara/obtener"));
        }
        QVERIFY(!EsPrimeraVez(*espacio));
        // Later openings read the file.
        TFConexionInternet d(*espacio, sistema);
        QVERIFY(d.RadioButton1()->isChecked());

        // The desktop's own setting comes before the environment; "Obtenir" proposes it.
        sistema.salidas["gsettings get org.gnome.system.proxy mode"] = "'manual'\n";
        sistema.salidas["gsettings get org.gnome.system.proxy.http host"] = "'gnome.proxy'\n";
        sistema.salidas["gsettings get org.gnome.system.proxy.http port"] = "3129\n";
        d.Btobtenir()->click();
        QVERIFY(d.RadioButton2()->isChecked());
        QCOMPARE(d.Edit1()->text(), QStringLiteral("gnome.proxy"));
        QCOMPARE(d.Edit2()->text(), QStringLiteral("3129"));
        // Without any system proxy, "Obtenir" selects the direct connection.
        sistema = TSistemaFalso();
        d.Btobtenir()->click();
        QVERIFY(d.RadioButton1()->isChecked());
        QVERIFY(d.Edit1()->text().isEmpty());
        QVERIFY(avisos.mensajes.empty());
    }

    void ficheroQueFaltaOIlegible() {
        AvisosGuion avisos;
        fs::remove(Conf());
        TFConexionInternet d(*espacio, sistema);
        QCOMPARE(avisos.mensajes.size(), size_t(1));
        QVERIFY(avisos.mensajes[0].texto.startsWith(kErrorFichero));
        QVERIFY(d.RadioButton1()->isChecked());
        // Accepting closes first and then reports the failed write.
        d.Action1()->trigger();
        QVERIFY(!d.isVisible());
        QCOMPARE(avisos.mensajes.size(), size_t(2));
        QVERIFY(avisos.mensajes[1].texto.startsWith(kErrorFichero));
        QVERIFY(!fs::exists(Conf()));

        test::EscribirTodo(Conf(), "no xifrat");
        TFConexionInternet e(*espacio, sistema);
        QVERIFY(avisos.mensajes.back().texto.startsWith(kErrorFichero));
        QCOMPARE(test::LeerTodo(Conf()), std::string("no xifrat"));
    }

    void ayudaSoloSiExiste() {
        AvisosGuion avisos;
        TFConexionInternet d(*espacio, sistema);
        fs::remove(espacio->Carpeta("Ajuda/") / "ajuda_sensecodi.rvf");
        d.Action3()->trigger();
        QVERIFY(avisos.dialogosMostrados.empty());
        test::EscribirTodo(espacio->Carpeta("Ajuda/") / "ajuda_sensecodi.rvf", "<p>Ajuda</p>");
        QSize tamano;
        avisos.dialogos.push_back([&](QDialog& a) {
            tamano = a.size();
            return QDialog::Accepted;
        });
        d.Action3()->trigger();
        QCOMPARE(avisos.dialogosMostrados.size(), size_t(1));
        QCOMPARE(tamano, QSize(450, 450));
        QCOMPARE(avisos.imprevistos, 0);
    }
};

QTEST_MAIN(TstConexionInternet)
#include "tst_conexion_internet.moc"
