// Configuration panel, printing configuration, the start-up Java check, the PDF viewer
// warning and the message after a print that no viewer opened.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Soporte.h"
#include "config/PeticionComprobacion.h"
#include "config/gui/EntornoVisor.h"
#include "config/gui/RegistroConfiguracion.h"
#include "config/gui/TFAcrobat.h"
#include "config/gui/TFConfcentral.h"
#include "config/gui/TFJava.h"
#include "server/TConfiguracion.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Qt tests of the configuration dialogs, each run in a newly made workspace and on a fake system
// that holds the variables, programs and PDF handler the test puts in it. AvisosGuion plays the
// user: it records messages, shown dialogs and opened addresses, and gives the answers that the
// test queued beforehand. A test therefore creates it first, queues a handler before the step that
// opens a dialog, acts on the widgets, and then compares the records with what is stored in
// conf.bd. The text below is shared because the Java search button and the start-up check must
// give the same message.
const QString kSinJava = QStringLiteral(
    "No disposa de l'aplicació Java, que és necessari per a poder visualitzar aquests "
    "formularis;sense aquest producte l'aplicació no pot generar els formularis. Vostè ha "
    "d'anar en Configuració y polsar en Instal·lar Java.");

} // namespace

// One object runs all the private slots, so its members live on from one test to the next; init is
// what keeps the tests independent of each other.
class TstConfiguracion : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;
    TSistemaFalso sistema;

    fs::path Conf() const { return espacio->Fichero("conf.bd"); }
    // Reads conf.bd from disk on each call, so a check sees what was really saved and not what a
    // dialog holds in its field.
    std::string Java() const { return TConfiguracion::Leer(Conf()).Valor("java", "valor"); }
    // Call it before building a TFJava that should show the value: the tests read the field
    // straight after construction.
    void PonerJava(const std::string& v) {
        ModificarConfiguracion(Conf(),
                               [&](TConfiguracion& c) { c.PonerValor("java", "valor", v); });
    }
    // Writes a shell script the owner may run. With the default empty body it does nothing and
    // ends with success, which is enough where only the file's existence matters.
    fs::path Ejecutable(const std::string& nombre, const std::string& cuerpo = "") {
        const fs::path p = tmp->ruta() / nombre;
        test::EscribirTodo(p, "#!/bin/sh\n" + cuerpo);
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }

private slots:
    // Qt Test calls init by its name before each test function.
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta() / "ws");
        espacio->Preparar();
        // The fake is a plain member, so programs or variables left by the previous test would
        // change what this one finds.
        sistema = TSistemaFalso();
    }

    void tfjavaLeeYGuarda() {
        AvisosGuion avisos;
        const fs::path java = Ejecutable("java");
        PonerJava("/opt/jre/bin/java");
        TFJava d(*espacio, sistema);
        QCOMPARE(d.windowTitle(), QStringLiteral("Configuració"));
        QCOMPARE(d.BitBtn1()->text(), QStringLiteral("&Acceptar"));
        QCOMPARE(d.BitBtn2()->text(), QStringLiteral("&Cancel·lar"));
        QCOMPARE(d.BJava()->text(), QStringLiteral("Instal·lar &Java"));
        QCOMPARE(d.Bbuscar()->text(), QStringLiteral("Cercar &ruta de la màquina virtual Java"));
        QCOMPARE(d.Edit1()->text(), QStringLiteral("/opt/jre/bin/java"));

        // A path that names no file is refused and nothing is written.
        const std::string antes = test::LeerTodo(Conf());
        // An absolute path to nothing, an empty field and a near miss of the accepted name
        // java.exe. Each refusal returns false and adds one message, hence the list of three equal
        // texts below.
        for (const char* dolent : {"/no/hi/es/java", "", "java.ex"}) {
            d.Edit1()->setText(QString::fromUtf8(dolent));
            QVERIFY(!d.Aceptar());
        }
        QCOMPARE(avisos.Textos(),
                 QStringList(3, QStringLiteral("Introduce una ruta completa correcta.")));
        // Compares the raw bytes of the file, so even a rewrite of the same settings with
        // different bytes would show up.
        QCOMPARE(test::LeerTodo(Conf()), antes);

        // The two bare names are accepted although the test gives the fake system no such program;
        // the third value is a full path to the script made above.
        for (const std::string& bo :
             {std::string("java.exe"), std::string("java"), java.string()}) {
            d.Edit1()->setText(QString::fromStdString(bo));
            d.BitBtn1()->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            // The same dialog serves all three rounds and keeps its Accepted result from the
            // first, so from the second round on it is the stored value that proves the new click
            // saved something.
            QCOMPARE(Java(), bo);
        }
        QVERIFY(!fs::exists(espacio->Fichero("conf.xml")));
        // Still the three refusals: saving a good path must add no message.
        QCOMPARE(avisos.mensajes.size(), size_t(3));

        // An empty stored path opens an empty field.
        PonerJava("");
        TFJava buit(*espacio, sistema);
        QVERIFY(buit.Edit1()->text().isEmpty());

        d.Badobe()->click();
        d.BJava()->click();
        QCOMPARE(avisos.urls.size(), size_t(2));
        // Addresses are recorded in click order, so index 1 belongs to BJava.
        QVERIFY(avisos.urls[1].toString().contains(QStringLiteral("jre")));
    }

    void tfjavaSinConfBdNoHaceNada() {
        AvisosGuion avisos;
        fs::remove(Conf());
        TFJava d(*espacio, sistema);
        QVERIFY(d.Edit1()->text().isEmpty());
        // A valid path is typed so that the path check cannot be what stops the dialog; the
        // missing conf.bd is the only obstacle left.
        d.Edit1()->setText(QString::fromStdString(Ejecutable("java").string()));
        // Without showing it first, the isVisible check after the click could not tell a dialog
        // that stayed open from one never opened.
        d.show();
        d.BitBtn1()->click();
        QVERIFY(d.isVisible()); // stays open
        QVERIFY(avisos.mensajes.empty());
        QVERIFY(!fs::exists(Conf()));
    }

    void tfjavaBuscar() {
        AvisosGuion avisos;
        TFJava d(*espacio, sistema);
        d.Bbuscar()->click();
        QCOMPARE(avisos.Textos(), QStringList{kSinJava});
        sistema.variables["JAVA_HOME"] = "/opt/jdk";
        // Both entries are needed: the variable gives the folder, and the search adds bin/java to
        // it and accepts the result only if the fake system knows that program.
        sistema.programas["/opt/jdk/bin/java"] = "/opt/jdk/bin/java";
        d.Bbuscar()->click();
        QCOMPARE(d.Edit1()->text(), QStringLiteral("/opt/jdk/bin/java"));
        // The count stays at the one message of the failed search, so a successful one is silent.
        QCOMPARE(avisos.mensajes.size(), size_t(1));
    }

    void comprobacionJavaAlArrancar() {
        AvisosGuion avisos;
        const fs::path java = Ejecutable("java");
        sistema.programas["java"] = java;
        // The dialog of the run, made when first shown: what it shows and which one it is.
        std::vector<std::pair<QDialog*, QString>> mostrados;
        // Queues the handler first and opens the dialog second. The handler runs while the dialog
        // is shown, notes its address and field, and rejects it so that the call returns.
        auto mostrar = [&](TFPrincipal& p) {
            avisos.dialogos.push_back([&](QDialog& d) {
                mostrados.emplace_back(&d, static_cast<TFJava&>(d).Edit1()->text());
                return int(QDialog::Rejected);
            });
            MostrarConfiguracionImpresion(&p, *espacio);
        };
        {
            // The inner block ends the life of this main window and its dialog, so the next part
            // starts with a window that has shown nothing yet.
            TFPrincipal p(*espacio);
            ComprobacionJavaInicio(p, sistema);
            QCOMPARE(Java(), java.string());
            QVERIFY(avisos.mensajes.empty());
            // The check stores what it found without building the dialog; only showing it does
            // that.
            QVERIFY(p.findChildren<TFJava*>().isEmpty());
            // Found again at the next start: conf.bd is not written again.
            const std::string cifrado = test::LeerTodo(Conf());
            ComprobacionJavaInicio(p, sistema);
            QCOMPARE(test::LeerTodo(Conf()), cifrado);
            mostrar(p);
            mostrar(p);
            // Two showings, one child: the dialog is made once, hidden after use and shown again,
            // as the equal addresses below confirm.
            QCOMPARE(p.findChildren<TFJava*>().size(), qsizetype(1));
            QVERIFY(!p.findChild<TFJava*>()->isVisible());
            QCOMPARE(mostrados.size(), size_t(2));
            QCOMPARE(mostrados[0].first, p.findChild<TFJava*>());
            QCOMPARE(mostrados[1].first, mostrados[0].first);
            QCOMPARE(mostrados[0].second, QString::fromStdString(java.string()));
        }
        // Without conf.bd: silent, nothing written; the dialog still shows what was found.
        fs::remove(Conf());
        {
            TFPrincipal p(*espacio);
            ComprobacionJavaInicio(p, sistema);
            QVERIFY(avisos.mensajes.empty());
            QVERIFY(!fs::exists(Conf()));
            mostrar(p);
            // With conf.bd gone the path cannot have come from the file, so the result of the
            // start-up check has to reach the dialog in memory.
            QCOMPARE(mostrados.back().second, QString::fromStdString(java.string()));
        }
        // Without Java: the message, and start-up goes on.
        sistema = TSistemaFalso();
        TFPrincipal p(*espacio);
        ComprobacionJavaInicio(p, sistema);
        QCOMPARE(avisos.Textos(), QStringList{kSinJava});
    }

    void avisoVisor() {
        AvisosGuion avisos;
        int configurado = 0;
        auto configurar = [&] { ++configurado; };
        QString texto;
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& a = dynamic_cast<TFAcrobat&>(d);
            // The text is copied out here because the dialog is only at hand inside the handler.
            texto = a.Texto()->text();
            // A wrong title or a close button in the frame makes the handler leave with -1 before
            // pressing anything, so the expected decision is not reached through the button.
            if (a.windowTitle() != QStringLiteral("Avís: visor PDF ") ||
                (a.windowFlags() & Qt::WindowCloseButtonHint))
                return -1;
            a.BotonSeguir()->click();
            return a.result();
        });
        TAvisoVisor r = AvisoAcrobat(nullptr, sistema, configurar);
        // Going on without any viewer means returning to the form, with no viewer named.
        QCOMPARE(int(r.decision), int(DecisionVisor::Volver));
        QVERIFY(r.visor.empty());
        QVERIFY(texto.startsWith(QStringLiteral("Vostè no disposa d'un visor PDF")));

        avisos.dialogos.push_back([](QDialog& d) {
            dynamic_cast<TFAcrobat&>(d).BotonActualizar()->click();
            return d.result();
        });
        r = AvisoAcrobat(nullptr, sistema, configurar);
        QCOMPARE(int(r.decision), int(DecisionVisor::Actualizar));
        // One call in total: the update button runs configurar, and the earlier Seguir did not.
        QCOMPARE(configurado, 1);

        // A desktop with a PDF handler: no warning.
        sistema.aplicaciones["application/pdf"] = "org.gnome.Evince.desktop";
        r = AvisoAcrobat(nullptr, sistema, configurar);
        QCOMPARE(int(r.decision), int(DecisionVisor::Continuar));
        QCOMPARE(r.visor, std::string("acrobat"));
        // Two dialogs for three calls, so the last call went through without asking.
        QCOMPARE(avisos.dialogosMostrados.size(), size_t(2));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void dondeEstaElPdf() {
        AvisosGuion avisos;
        const fs::path pdf = tmp->ruta() / "PDF" / "Prova.pdf";
        // Answers are used in order: the first call is told No and opens nothing, the second is
        // told Si and opens the folder that holds the PDF, not the PDF itself.
        avisos.respuestas = {RespuestaAviso::No, RespuestaAviso::Si};
        AvisarPdfSinAbrir(nullptr, pdf);
        QVERIFY(avisos.Textos().last().contains(QString::fromStdString(pdf.string())));
        QVERIFY(avisos.urls.empty());
        AvisarPdfSinAbrir(nullptr, pdf);
        QCOMPARE(avisos.urls.size(), size_t(1));
        QCOMPARE(avisos.urls[0].toLocalFile(), QString::fromStdString(pdf.parent_path().string()));

        // Through a print environment: a missing viewer ends in the same message.
        TEntornoImpresion e{.conversor = EntornoConversor{sistema}};
        PonerDeteccionesImpresion(e, nullptr, *espacio, sistema);
        avisos.respuestas = {RespuestaAviso::No};
        e.pdfSinAbrir(pdf);
        // Two messages came from the direct calls above and the third through e.pdfSinAbrir.
        QCOMPARE(avisos.mensajes.size(), size_t(3));
        QVERIFY(!e.abrirPdf(tmp->ruta().string() + "/no-hi-es", pdf));
    }

    // The preview needs nothing installed: it is the viewer unless the settings ask for the
    // desktop's, and it stands in when the desktop has none (the PDF is made all the same).
    void visorDeLaImpresion() {
        AvisosGuion avisos;
        TEntornoImpresion e{.conversor = EntornoConversor{sistema}};
        PonerDeteccionesImpresion(e, nullptr, *espacio, sistema);
        TAvisoVisor r = e.avisoVisor();
        QCOMPARE(r.visor, std::string(VisorIntern));
        QCOMPARE(int(r.decision), int(DecisionVisor::Continuar));
        QVERIFY(avisos.dialogosMostrados.empty());

        // The setting changes after the environment was prepared, so avisoVisor must read conf.bd
        // when it is called and not keep an earlier value.
        ModificarConfiguracion(Conf(),
                               [](TConfiguracion& c) { c.PonerValor("visor", "escriptori", "S"); });
        avisos.dialogos.push_back([](QDialog& d) {
            dynamic_cast<TFAcrobat&>(d).BotonSeguir()->click();
            return d.result();
        });
        r = e.avisoVisor();
        QCOMPARE(avisos.dialogosMostrados.size(), size_t(1));
        QCOMPARE(r.visor, std::string(VisorIntern));
        // The same button that gave Volver in AvisoAcrobat gives Continuar here, because the
        // built-in preview takes the place of the missing desktop viewer.
        QCOMPARE(int(r.decision), int(DecisionVisor::Continuar));

        sistema.aplicaciones["application/pdf"] = "org.gnome.Evince.desktop";
        QCOMPARE(e.avisoVisor().visor, std::string(VisorPorDefecto));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void panelTextosYEscape() {
        AvisosGuion avisos;
        TFConfcentral panel(*espacio);
        QCOMPARE(panel.windowTitle(), QStringLiteral("Panell de configuració"));
        QCOMPARE(panel.Bcomprovar()->text(), QStringLiteral("Comprovar configuració"));
        QCOMPARE(panel.BConfInt()->text(), QStringLiteral("Configurar Internet"));
        QCOMPARE(panel.BConfImp()->text(), QStringLiteral("Configurar Impressió"));
        QCOMPARE(panel.BCancelar()->text(), QStringLiteral("Sortir"));
        // One rejection for each of the two buttons pressed below.
        avisos.dialogos.push_back([](QDialog&) { return QDialog::Rejected; });
        avisos.dialogos.push_back([](QDialog&) { return QDialog::Rejected; });
        panel.BConfInt()->click();
        panel.BConfImp()->click();
        QCOMPARE(avisos.dialogosMostrados,
                 (std::vector<QString>{"vintara::TFConexionInternet", "vintara::TFJava"}));
        panel.show();
        // The key press is sent only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QVERIFY(!panel.isVisible());
        QCOMPARE(panel.result(), int(QDialog::Rejected));
    }

    void panelComprueba() {
        AvisosGuion avisos;
        TFConfcentral panel(*espacio);
        // The tool takes a while; meanwhile the panel is disabled and events still run.
        const fs::path copia = tmp->ruta() / "copia.xml";
        // The script copies check.xml out of its working folder because the original is deleted
        // when the run ends.
        panel.PonerPrograma(Ejecutable("eina", "sleep 1\ncp check.xml '" + copia.string() + "'\n"));
        bool deshabilitado = false;
        // Fires at 300 ms, well inside the script's one-second sleep, and only if the panel keeps
        // handling events while it waits. The click below returns after the tool has ended, so the
        // flag is already set.
        QTimer::singleShot(300, &panel, [&] { deshabilitado = !panel.isEnabled(); });
        panel.Bcomprovar()->click();
        QVERIFY(deshabilitado);
        QVERIFY(panel.isEnabled());
        QCOMPARE(test::LeerTodo(copia), PeticionComprobacion(TConfiguracion::Leer(Conf())));
        QVERIFY(!fs::exists(espacio->Fichero("check.xml")));
        QVERIFY(avisos.mensajes.empty());

        panel.PonerPrograma(tmp->ruta() / "no-hi-es");
        panel.Bcomprovar()->click();
        QCOMPARE(avisos.Textos().last(), QStringLiteral("Error:Error ejecutando comando."));
        QCOMPARE(avisos.mensajes.back().icono, IconoAviso::Error);
        QVERIFY(!fs::exists(espacio->Fichero("check.xml")));

        // This time the run fails before any tool starts, for lack of settings. It must still
        // report the error, leave no check.xml and enable the panel again.
        fs::remove(Conf());
        panel.Bcomprovar()->click();
        QVERIFY(avisos.Textos().last().startsWith(QStringLiteral("Error:")));
        QCOMPARE(avisos.mensajes.size(), size_t(2));
        QVERIFY(!fs::exists(espacio->Fichero("check.xml")));
        QVERIFY(panel.isEnabled());
    }

    void comandosDeLaVentanaPrincipal() {
        AvisosGuion avisos;
        TArranque arranque;
        // The commands are registered before Arrancar builds the window whose actions are looked
        // up below.
        RegistrarConfiguracion(arranque);
        auto p = arranque.Arrancar(*espacio, false);
        QCOMPARE(p->Accion(QStringLiteral("ConfigCentral"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_G));
        for (int i = 0; i < 3; ++i)
            avisos.dialogos.push_back([](QDialog&) { return QDialog::Rejected; });
        // Marks where the list stands after start-up, so that only dialogs opened by the three
        // actions are compared.
        const auto antes = avisos.dialogosMostrados.size();
        p->Accion(QStringLiteral("ConfigCentral"))->trigger();
        p->Accion(QStringLiteral("ConfInt"))->trigger();
        p->Accion(QStringLiteral("Action3"))->trigger();
        const std::vector<QString> mostrados(avisos.dialogosMostrados.begin() + antes,
                                             avisos.dialogosMostrados.end());
        QCOMPARE(mostrados,
                 (std::vector<QString>{"vintara::TFConfcentral", "vintara::TFConexionInternet",
                                       "vintara::TFJava"}));
    }
};

// Supplies the main function that runs the slots. The moc file is included after it because a
// Q_OBJECT class defined in a source file needs its generated code in the same unit.
QTEST_MAIN(TstConfiguracion)
#include "tst_configuracion.moc"
