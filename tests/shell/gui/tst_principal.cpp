// Main window: start-up order, first activation, command guards and the exit sequence.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "Soporte.h"
#include "VentanaFalsa.h"
#include "shell/TextosPrincipal.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/IconosEstandar.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"

using namespace vintara;
namespace tx = TextosPrincipal;

// Each test builds its own main window, directly or through TArranque, over a fresh workspace.
// Fake document windows record the calls the commands make, and the fields a test sets on them
// (state, code, refusals) decide how far a command gets.
class TstPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    // Declared after the temporary folder and therefore destroyed before it.
    std::unique_ptr<EspacioTrabajo> espacio;

    // The name is set before the window is handed over, so it is already known when shown. The
    // window opened last becomes the active one, and several tests rely on that. Without an error
    // list the pointer is null.
    test::VentanaFalsa* Abrir(TFPrincipal& p, const std::string& nombre,
                              test::ListaErroresFalsa* lista = nullptr) {
        auto* v = new test::VentanaFalsa(p, lista);
        v->nombre = nombre;
        p.MostrarVentanaDocumento(v);
        return v;
    }

private slots:
    // Unlike the workspace, the main window is not made here, because start-up itself is under
    // test.
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta());
        espacio->Preparar();
    }

    // A lone CR in a message is a line break on the screen, never two words glued together;
    // a CR LF stays as it is.
    void avisoConRetornDeCarro() {
        // While this object exists, Avisos::Actual() leads to it, so the text is recorded as it
        // would reach the screen.
        AvisosGuion avisos;
        Avisos::Actual().Informar(nullptr,
                                  "Formulari No Generat\rS'ha produït el següent error: x");
        // Both cases in one string: the CR LF in the middle is kept, and the lone CR at the end
        // becomes a line feed.
        Avisos::Actual().Informar(nullptr, "a\r\nb\r");
        QCOMPARE(
            avisos.Textos(),
            (QStringList{QStringLiteral("Formulari No Generat\nS'ha produït el següent error: x"),
                         QStringLiteral("a\r\nb\n")}));
    }

    // The parts are registered in the opposite order to the one they must run in, so only the
    // OrdenArranque phase can produce the expected sequence.
    void arranqueOrdenadoYTextos() {
        AvisosGuion avisos;
        TArranque arranque;
        std::vector<std::string> orden;
        arranque.Registrar(OrdenArranque::VentanasUnicas, "avisos",
                           [&](TFPrincipal&) { orden.push_back("avisos"); });
        arranque.Registrar(OrdenArranque::ComprobacionJava, "java",
                           [&](TFPrincipal&) { orden.push_back("java"); });
        // QVERIFY returns just from this lambda. If the window were visible, "errors" would not be
        // added and the order check would fail as well.
        arranque.Registrar(OrdenArranque::ListaErrores, "errors", [&](TFPrincipal& p) {
            // The main window already exists, not yet shown.
            QVERIFY(!p.isVisible());
            orden.push_back("errors");
        });
        // What the workspace needs is waited for once the window exists, before any action.
        auto p = arranque.Arrancar(*espacio, false, [&] {
            orden.push_back("espai");
            return true;
        });
        QCOMPARE(orden, (std::vector<std::string>{"espai", "errors", "java", "avisos"}));
        // The wait is not a registered part, so Ejecutadas() does not list it and it is taken off
        // before comparing.
        orden.erase(orden.begin());
        QCOMPARE(arranque.Ejecutadas(), orden);
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Vintara"));
        QCOMPARE(p->windowTitle(), QStringLiteral("Imprès de Dovovaridirins"));
        QCOMPARE(p->PanelEstado(0)->text(), QStringLiteral("VINTARA"));
        QVERIFY(p->PanelEstado(1)->text().isEmpty());
        // Starting up does not open the panel by itself; that waits for the first activation, so
        // no dialog has been shown yet.
        QVERIFY(p->PrimeraActivacionPendiente());
        QVERIFY(avisos.dialogosMostrados.empty());
    }

    // When the wait function returns false, start-up returns a null window, and the registered
    // parts never run.
    void arranqueDetenidoSinEspacio() {
        AvisosGuion avisos;
        TArranque arranque;
        bool accion = false;
        arranque.Registrar(OrdenArranque::ListaErrores, "errors",
                           [&](TFPrincipal&) { accion = true; });
        QVERIFY(!arranque.Arrancar(*espacio, true, [] { return false; }));
        QVERIFY(!accion);
        QVERIFY(arranque.Ejecutadas().empty());
    }

    void iconosDelTemaYLosPropiosOnFalten() {
        // A theme holding only edit-copy: the copy command draws the theme's picture, the save
        // command (the theme has none) the bundled one.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("prova/16x16/actions")));
        QFile index(dir.filePath(QStringLiteral("prova/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // The smallest usable theme index: one folder, holding pictures of a fixed size of 16.
        index.write("[Icon Theme]\nName=prova\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        // Closing writes the buffered text to disk, where the icon loader must find it.
        index.close();
        QImage vermell(16, 16, QImage::Format_ARGB32);
        // A plain red square is easy to tell from any real icon by looking at one pixel.
        vermell.fill(Qt::red);
        QVERIFY(vermell.save(dir.filePath(QStringLiteral("prova/16x16/actions/edit-copy.png"))));
        // Search paths and theme name belong to the whole process, so they are kept here to be put
        // back.
        const QStringList camins = QIcon::themeSearchPaths();
        const QString tema = QIcon::themeName();
        // Only the temporary folder is searched, so a theme installed on the machine cannot supply
        // a picture from its usual place.
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("prova"));
        // Both icons are turned into images while the test theme is in force, because a themed
        // QIcon may look for its picture only when it is drawn.
        const QImage copia = IconoPropio("copia").pixmap(16, 16).toImage();
        const QImage desa =
            IconoPropio("desa").pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        // Restored before the comparisons: a failed QCOMPARE leaves the function at once and would
        // pass the test theme on to the next tests.
        QIcon::setThemeSearchPaths(camins);
        QIcon::setThemeName(tema);
        QCOMPARE(copia.pixelColor(8, 8), QColor(Qt::red));
        // Both images are converted to the same format, since QImage equality also looks at the
        // pixel format and not just at what is seen.
        QCOMPARE(desa, QIcon(QStringLiteral(":/iconos/16/desa.png"))
                           .pixmap(16, 16)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32));
    }

    // Every tool bar button is a picture with its command's name as its tip, never a text.
    void barrasDeIconosConConsejo() {
        TFPrincipal p(*espacio);
        const auto barras = p.findChildren<QToolBar*>();
        QVERIFY(barras.size() >= 6);
        int botones = 0;
        for (QToolBar* b : barras) {
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
            for (QAction* a : b->actions()) {
                // Separators are actions too, but have neither picture nor tip.
                if (a->isSeparator())
                    continue;
                ++botones;
                QVERIFY2(!a->icon().pixmap(24, 24).isNull(), qPrintable(a->objectName()));
                // An "&" marks the access key in menu texts such as "&Fitxer"; in a tip it would
                // appear as a stray character.
                QVERIFY2(!a->toolTip().isEmpty() && !a->toolTip().contains(QLatin1Char('&')),
                         qPrintable(a->objectName()));
            }
        }
        // A lower bound, so that empty tool bars cannot pass the loop without checking a single
        // button.
        QVERIFY(botones >= 17);
    }

    // The first activation opens the panel once. Neither an activation while it is open nor a
    // later one may open another.
    void unSoloPanelAlActivar() {
        AvisosGuion avisos;
        TArranque arranque; // no part contributes: just the window
        auto p = arranque.Arrancar(*espacio, true);
        QVERIFY(p->isMaximized() || p->isVisible());
        int activacionesDuranteElPanel = 0;
        // This runs in place of the user while the panel is open. It provokes another activation
        // and lets its events through; a second panel would run it again or add to
        // dialogosMostrados.
        avisos.dialogos.push_back([&](QDialog& d) {
            // Activations while the panel is open open no second one.
            p->activateWindow();
            QApplication::processEvents();
            ++activacionesDuranteElPanel;
            // Comparing as QByteArray compares the text and not two pointers. Rejected closes the
            // panel as a cancel would.
            return d.metaObject()->className() == QByteArray("vintara::TUPanel") ? QDialog::Rejected
                                                                                 : -1;
        });
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        // The panel comes from the event loop some time after the activation, so the check is
        // repeated until it holds or time runs out.
        QTRY_COMPARE(avisos.dialogosMostrados.size(), size_t(1));
        QCOMPARE(avisos.dialogosMostrados[0], QStringLiteral("vintara::TUPanel"));
        QVERIFY(!p->PrimeraActivacionPendiente());
        // Later activations do nothing.
        QWidget otra;
        // Another window has to take the focus first, or activating p again would change nothing.
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        // Something that must not happen cannot be waited for, so a second panel is given 50 ms to
        // appear before counting.
        QTest::qWait(50);
        QCOMPARE(avisos.dialogosMostrados.size(), size_t(1));
        QCOMPARE(activacionesDuranteElPanel, 1);
        QCOMPARE(avisos.imprevistos, 0);
    }

    void menusYAtajos() {
        TFPrincipal p(*espacio);
        QStringList menus;
        for (QAction* a : p.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus,
                 (QStringList{"&Fitxer", "&Modificació", "&Sol·licitud", "&Ajuda", "F&inestra"}));
        QCOMPARE(p.Accion("Action2")->text(), QStringLiteral("Obtenir Codi TOLVI"));
        QCOMPARE(p.Accion("Funcajuda")->text(), QStringLiteral("&Funcionamet de l'aplicació"));
        QCOMPARE(p.Accion("ConfigCentral")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QCOMPARE(p.Accion("Copiar")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QVERIFY(!p.Accion("Contenidos")->isVisible());
        QCOMPARE(p.Accion("Action3")->text(), QStringLiteral("Configurar &Impressió"));
        // Window commands only with document windows.
        QVERIFY(!p.Accion("Cascada")->isEnabled());
        auto* v = Abrir(p, "A");
        QVERIFY(p.Accion("Cascada")->isEnabled());
        QVERIFY(!p.Accion("Editar")->isEnabled());
        // Writing to the fake's field tells nobody, so ActualizarComandos() must be called for
        // "Editar" to follow the code.
        v->codigo = "T-1";
        p.ActualizarComandos();
        QVERIFY(p.Accion("Editar")->isEnabled());
        p.Area()->closeAllSubWindows();
        // Repeated until it holds, since the closed windows may be dropped only when later events
        // are processed.
        QTRY_VERIFY(!p.Accion("Cascada")->isEnabled());
        // The error list docks only at the bottom and never floats.
        QCOMPARE(p.DockErrores()->allowedAreas(), Qt::BottomDockWidgetArea);
        QVERIFY(!(p.DockErrores()->features() & QDockWidget::DockWidgetFloatable));
    }

    // The window menu lists every open document and cycles through all of them; tiling
    // shows every window, minimised ones too, none over another.
    void menuFinestraYMosaico() {
        TFPrincipal p(*espacio);
        p.resize(1000, 700);
        p.show();
        // Sizes and positions are only dependable once the window is on the screen, and the tiling
        // checks rest on them.
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        std::vector<test::VentanaFalsa*> v;
        for (const char* n : {"A", "B", "C"})
            v.push_back(Abrir(p, n));
        QMenu* menu = nullptr;
        for (QAction* a : p.menuBar()->actions())
            if (a->text() == QStringLiteral("F&inestra"))
                menu = a->menu();
        QVERIFY(menu);
        // Stands in for opening the menu: the list of windows is brought up to date on this
        // signal.
        emit menu->aboutToShow();
        QStringList llista;
        // Only the window entries are checkable. The star added to the text marks the checked one,
        // here C, the last opened.
        for (QAction* a : menu->actions())
            if (a->isCheckable())
                llista << a->text() + (a->isChecked() ? "*" : "");
        QCOMPARE(llista, (QStringList{"&1 A", "&2 B", "&3 C*"}));
        // Choosing A through its entry also sets a known starting point for the cycle below.
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("&1 A"))
                a->trigger();
        QCOMPARE(p.VentanaActiva(), v[0]);
        auto* seguent = p.findChild<QAction*>(QStringLiteral("FinestraSeguent"));
        auto* anterior = p.findChild<QAction*>(QStringLiteral("FinestraAnterior"));
        QCOMPARE(seguent->shortcut(), QKeySequence(QKeySequence::NextChild));
        std::vector<std::string> visitades;
        for (int i = 0; i < 3; ++i) {
            seguent->trigger();
            visitades.push_back(p.VentanaActiva()->NombreDocumento());
        }
        // From A, three steps visit B and C and wrap round to A. One step back then wraps the
        // other way, to C.
        QCOMPARE(visitades, (std::vector<std::string>{"B", "C", "A"}));
        anterior->trigger();
        QCOMPARE(p.VentanaActiva(), v[2]);

        // One minimised and one that cannot be short: tiled, all shown and apart.
        v[1]->parentWidget()->showMinimized();
        // Three equal rows in a 700 high window get less than 234 each, so a minimum of 400 forces
        // the tiling to share the height unevenly.
        v[2]->setMinimumHeight(400);
        for (const char* orden : {"MosaicoHorizontal", "MosaicoVertical"}) {
            p.Accion(orden)->trigger();
            for (std::size_t i = 0; i < v.size(); ++i) {
                QWidget* marco = v[i]->parentWidget();
                QVERIFY2(marco->isVisible() && !marco->isMinimized(), orden);
                // j starts after i, so each pair is compared once: A with B, A with C, and B with
                // C.
                for (std::size_t j = i + 1; j < v.size(); ++j)
                    QVERIFY2(!marco->geometry().intersects(v[j]->parentWidget()->geometry()),
                             orden);
            }
        }
    }

    // With no document window these commands do nothing and stay silent, unlike printing a
    // document without a code, which is refused with a message.
    void comandosSinVentanaNoHacenNada() {
        AvisosGuion avisos;
        TFPrincipal p(*espacio);
        for (const char* c :
             {"Guardar", "Borrador", "Validar", "Action2", "Editar", "Imprimir", "Action1"})
            p.Accion(c)->trigger();
        QVERIFY(avisos.mensajes.empty());
        QVERIFY(avisos.dialogosMostrados.empty());
    }

    // An error list and a code are in place, so it is the state that stops the commands. They stop
    // before SalirDelCampo, the first call of a normal save.
    void presentadaNoSeGuardaNiValida() {
        AvisosGuion avisos;
        TFPrincipal p(*espacio);
        test::ListaErroresFalsa lista;
        p.PonerListaErrores(&lista);
        auto* v = Abrir(p, "A", &lista);
        v->estado = "Presentada";
        v->codigo = "T-1";
        for (const char* c : {"Guardar", "Validar", "Action1"})
            p.Accion(c)->trigger();
        QVERIFY(v->llamadas.empty());
        QVERIFY(avisos.mensajes.empty());
    }

    void guardarYValidar() {
        AvisosGuion avisos;
        TFPrincipal p(*espacio);
        // A dock inside a hidden window never counts as visible, so the checks on the error list
        // need the main window shown.
        p.show();
        test::ListaErroresFalsa lista;
        p.PonerListaErrores(&lista);
        auto* v = Abrir(p, "A", &lista);
        p.Accion("Guardar")->trigger();
        // The field being edited is left first, so that its value is included in what is then
        // saved.
        QCOMPARE(v->llamadas,
                 (std::vector<std::string>{"SalirDelCampo", "GuardarParticipant", "Guardar"}));
        v->llamadas.clear();
        v->salir = false; // a refused field stops the command
        p.Accion("Guardar")->trigger();
        p.Accion("Validar")->trigger();
        // One entry for each command: both try to leave the field, are refused and go no further.
        QCOMPARE(v->llamadas, (std::vector<std::string>{"SalirDelCampo", "SalirDelCampo"}));
        v->salir = true;

        // The number of entries decides the outcome: with 2 the error list appears and no message
        // is given; with 0 it hides again and success is announced.
        lista.entradas = 2;
        p.Accion("Validar")->trigger();
        QVERIFY(p.DockErrores()->isVisible());
        QVERIFY(avisos.mensajes.empty());
        lista.entradas = 0;
        p.Accion("Validar")->trigger();
        QVERIFY(!p.DockErrores()->isVisible());
        QCOMPARE(avisos.Textos(), QStringList{QString::fromUtf8(tx::ValidadaConExito.data())});
    }

    // Follows one document through its commands: no code yet, errors, code requested, code
    // present, and finally unlocking.
    void obtenerCodigoEImprimir() {
        AvisosGuion avisos;
        TFPrincipal p(*espacio);
        test::ListaErroresFalsa lista;
        p.PonerListaErrores(&lista);
        bool aviso = false;
        // A handler that only raises a flag, to tell whether a command got as far as the important
        // notice.
        p.PonerManejador("InformacionImportante", [&] { aviso = true; });
        auto* v = Abrir(p, "A", &lista);

        // Without a code printing is refused.
        p.Accion("Imprimir")->trigger();
        QCOMPARE(avisos.Textos().last(), QString::fromUtf8(tx::ImprimirSinCodigo.data()));
        QVERIFY(!aviso);

        // Errors stop the request.
        lista.entradas = 1;
        p.Accion("Action2")->trigger();
        // The request validates first; a single entry in the list keeps it from reaching
        // ObtenerCodigo.
        QCOMPARE(v->llamadas, (std::vector<std::string>{"SalirDelCampo", "Validar"}));
        lista.entradas = 0;
        v->llamadas.clear();
        p.Accion("Action2")->trigger();
        QCOMPARE(v->llamadas,
                 (std::vector<std::string>{"SalirDelCampo", "Validar", "ObtenerCodigo"}));

        // With a code: asks to print, never asks the server again.
        v->codigo = "T-1";
        // With this state, the print that follows the Yes goes to ImprimirManual.
        v->estado = "PresentadaM";
        p.ActualizarComandos(); // a window with a code enables "Editar"
        v->llamadas.clear();
        avisos.respuestas = {RespuestaAviso::Si};
        p.Accion("Action2")->trigger();
        QCOMPARE(avisos.mensajes[avisos.mensajes.size() - 1].texto,
                 QString::fromUtf8(tx::YaTieneCodigo.data()));
        QVERIFY(aviso);
        // With a code already there, the document is neither validated nor sent again; printing is
        // the only call.
        QCOMPARE(v->llamadas, std::vector<std::string>{"ImprimirManual"});
        avisos.respuestas = {RespuestaAviso::No};
        v->llamadas.clear();
        p.Accion("Action2")->trigger();
        QVERIFY(v->llamadas.empty());

        // Unlock asks first.
        avisos.respuestas = {RespuestaAviso::No, RespuestaAviso::Si};
        p.Accion("Editar")->trigger();
        QVERIFY(v->llamadas.empty());
        p.Accion("Editar")->trigger();
        QCOMPARE(v->llamadas, std::vector<std::string>{"Editar"});
        QCOMPARE(avisos.imprevistos, 0);
    }

    // Leaving takes two consents: the user's Yes, and that of each document window. While either
    // is missing, close() returns false.
    void salirPreguntaYRespetaElRechazo() {
        AvisosGuion avisos;
        TFPrincipal p(*espacio);
        p.show();
        auto* a = Abrir(p, "A");
        auto* b = Abrir(p, "B");
        // B was opened last, so it is the active window and the first one asked to close.
        b->rechazaCierre = true;

        avisos.respuestas = {RespuestaAviso::No};
        QVERIFY(!p.close());
        QCOMPARE(p.VentanasDocumento().size(), size_t(2));
        QCOMPARE(avisos.Textos(), QStringList{QString::fromUtf8(tx::DesitjaSortir.data())});
        QVERIFY(avisos.mensajes[0].icono == IconoAviso::Informacion);

        // The active window refuses: the application stays with both, the flag is reset.
        avisos.respuestas = {RespuestaAviso::Si};
        QVERIFY(!p.close());
        // Lets through any closing still waiting in the event queue, so that the count would show
        // a window on its way out.
        QApplication::processEvents();
        QCOMPARE(p.VentanasDocumento().size(), size_t(2));
        Q_UNUSED(a);

        b->rechazaCierre = false;
        // The question is asked anew on each try, so the earlier Yes does not carry over.
        avisos.respuestas = {RespuestaAviso::Si};
        QVERIFY(p.close());
        QCOMPARE(avisos.imprevistos, 0);
    }

    // Closing is not undone: windows that closed before the refusal stay closed, and only the one
    // that refused remains.
    void dosVentanasUnaRechazaQuedanAmbas() {
        AvisosGuion avisos;
        TFPrincipal p(*espacio);
        p.show();
        auto* a = Abrir(p, "A");
        Abrir(p, "B");
        a->rechazaCierre = true;
        // B (active) closes, A refuses: the application stays with A.
        avisos.respuestas = {RespuestaAviso::Si};
        QVERIFY(!p.close());
        QVERIFY(p.isVisible());
        // B may leave the list only with later events, so the count is repeated until it reaches
        // 1.
        QTRY_COMPARE(p.VentanasDocumento().size(), size_t(1));
        QVERIFY(p.VentanaDe("A"));
        // Next time nothing refuses: it ends.
        a->rechazaCierre = false;
        avisos.respuestas = {RespuestaAviso::Si};
        QVERIFY(p.close());
    }
};

// One QApplication serves all the tests of this program, so settings such as the icon theme last
// from one slot to the next unless they are put back.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
