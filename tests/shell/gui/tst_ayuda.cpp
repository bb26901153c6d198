// Help and information windows as the start-up installs them.
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "Soporte.h"
#include "VentanaFalsa.h"
#include "help/gui/ConsejoAyuda.h"
#include "help/gui/TVentanaPista.h"
#include "help/gui/VentanasAyuda.h"
#include "shell/gui/AbrirExterno.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/ColoresPaleta.h"
#include "shell/gui/TArranque.h"

using namespace vintara;

class TstAyuda : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;

    // Paragraphs in a red that reads on the base.
    static int ParrafosRojos(const QString& html,
                             const QColor& base = QApplication::palette().color(QPalette::Base)) {
        int n = 0;
        static const QRegularExpression color(QStringLiteral("color:(#[0-9a-fA-F]{6})"));
        for (auto it = color.globalMatch(html); it.hasNext();) {
            const QColor c(it.next().captured(1));
            n += c.red() - std::max(c.green(), c.blue()) >= 80 &&
                 Contraste(c, base) >= ContrasteMinimo;
        }
        return n;
    }

private slots:
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta());
        espacio->Preparar();
    }

    // The red notice stays readable on a light and on a dark base.
    void informacionRojaLegibleSobreClaraYOscura() {
        const struct {
            QColor base, texto;
        } paletas[] = {{Qt::white, Qt::black},
                       {QColor(0x20, 0x20, 0x20), QColor(0xee, 0xee, 0xee)},
                       {QColor(0x3c, 0x3f, 0x41), Qt::white}};
        for (const auto& c : paletas) {
            TFTextoInformativo v(QStringLiteral("Informació Important"), nullptr);
            QPalette p = v.Texto()->palette();
            p.setColor(QPalette::Base, c.base);
            p.setColor(QPalette::Text, c.texto);
            v.Texto()->setPalette(p);
            PrepararInformacionImportante(v, false);
            QCOMPARE(ParrafosRojos(v.Texto()->toHtml(), c.base), 5);
        }
    }

    void avisosUnicosYSuTexto() {
        AvisosGuion avisos;
        TArranque arranque;
        RegistrarVentanasAyuda(arranque);
        auto p = arranque.Arrancar(*espacio, false);
        QCOMPARE(arranque.Ejecutadas(), std::vector<std::string>{"avisos"});
        // Each is made when first asked for, then the same one is shown every time.
        QVERIFY(p->findChildren<TFTextoInformativo*>().isEmpty());
        QString html;
        QString titulo;
        std::vector<QDialog*> mostrados;
        avisos.dialogos.push_back([&](QDialog& d) {
            titulo = d.windowTitle();
            html = static_cast<TFTextoInformativo&>(d).Texto()->toHtml();
            mostrados.push_back(&d);
            return int(QDialog::Accepted);
        });
        QVERIFY(p->EjecutarManejador("Privacidad"));
        QCOMPARE(titulo, QStringLiteral("Sobre la privacitat de les seves dades"));
        QVERIFY(html.contains(QStringLiteral("Llei Orgànica 15/1999")));
        auto* priv = p->findChild<TFTextoInformativo*>("Privacidad");
        QVERIFY(priv && !priv->isVisible());
        avisos.dialogos.push_back([&](QDialog& d) {
            mostrados.push_back(&d);
            return int(QDialog::Accepted);
        });
        QVERIFY(p->EjecutarManejador("Privacidad"));
        QCOMPARE(mostrados, (std::vector<QDialog*>{priv, priv}));
        QCOMPARE(p->findChildren<TFTextoInformativo*>().size(), qsizetype(1));

        avisos.dialogos.push_back([&](QDialog& d) {
            html = static_cast<TFTextoInformativo&>(d).Texto()->toHtml();
            return int(QDialog::Accepted);
        });
        QVERIFY(p->EjecutarManejador("InformacionImportante"));
        QCOMPARE(ParrafosRojos(html), 5); // paper
        QVERIFY(html.contains(QStringLiteral("imprimir, signar i presentar")));

        auto* t = new test::VentanaFalsa(*p);
        t->telematica = true;
        t->CambiarNombre("Telematica");
        p->MostrarVentanaDocumento(t);
        avisos.dialogos.push_back([&](QDialog& d) {
            html = static_cast<TFTextoInformativo&>(d).Texto()->toHtml();
            return int(QDialog::Accepted);
        });
        QVERIFY(p->EjecutarManejador("InformacionImportante"));
        QCOMPARE(ParrafosRojos(html), 3); // rebuilt, electronic
        QVERIFY(html.contains(QStringLiteral("generar el pdf")));
        QCOMPARE(avisos.dialogosMostrados.size(), size_t(4));
        auto* info = p->findChild<TFTextoInformativo*>("InformacionImportante");
        QVERIFY(info && !info->isVisible());
        QCOMPARE(info->windowTitle(), QStringLiteral("Informació Important"));
        QCOMPARE(p->findChildren<TFTextoInformativo*>().size(), qsizetype(2));

        // The HTML help follows the flag too.
        avisos.dialogos.push_back([&](QDialog& d) {
            html = static_cast<TFTextoInformativo&>(d).Texto()->toHtml();
            titulo = d.windowTitle();
            return int(QDialog::Accepted);
        });
        p->Accion("Funcajuda")->trigger();
        QCOMPARE(titulo, QStringLiteral("Ajuda TOLVI"));
        QVERIFY(html.contains(QStringLiteral("Generar sol·licitud")));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void teclasCierran() {
        TFTextoInformativo v(QStringLiteral("Ajuda"));
        v.show();
        QTest::keyClick(v.Texto(), Qt::Key_Space);
        QCOMPARE(v.result(), int(QDialog::Accepted));
    }

    void pistaDentroDelEscritorio() {
        const QRect escritorio(0, 0, 800, 600);
        QCOMPARE(TVentanaPista::Geometria(QSize(100, 16), QPoint(10, 10), escritorio),
                 QRect(10, 10, 120, 30));
        // Moved left and up to stay inside; never beyond the origin.
        QCOMPARE(TVentanaPista::Geometria(QSize(100, 16), QPoint(750, 590), escritorio),
                 QRect(680, 570, 120, 30));
        QCOMPARE(TVentanaPista::Geometria(QSize(900, 16), QPoint(50, 10), escritorio).left(), 0);

        TFPrincipal p(*espacio); // installs the hint window for the whole application
        QVERIFY(TGestorPistas::Actual());
        QWidget w;
        w.setToolTip(QStringLiteral("Duplica una sol·licitud"));
        w.show();
        QHelpEvent ayuda(QEvent::ToolTip, QPoint(1, 1), w.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&w, &ayuda);
        TVentanaPista* v = TGestorPistas::Actual()->Ventana();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->Texto(), QStringLiteral("Duplica una sol·licitud"));
        QVERIFY(!v->isActiveWindow());
        QTest::mouseClick(&w, Qt::LeftButton);
        QVERIFY(!v->isVisible());
    }

    // The help of an entered field shows beside it and keeps no key: what is typed at once
    // lands in the field, and the tip goes when the focus moves on.
    void consejoSinTeclado() {
        const auto carpeta = tmp->ruta() / "Ajuda";
        std::filesystem::create_directories(carpeta);
        test::EscribirTodo(carpeta / "ajuda11.rvf", "<p>El càrrec del signant</p>");
        QWidget w;
        auto* carrec = new QLineEdit(&w);
        auto* altre = new QLineEdit(&w);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(carrec);
        l->addWidget(altre);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        carrec->setFocus(Qt::MouseFocusReason);
        MostrarConsejoAyuda(carrec, carpeta, 205, 328, "../Ajuda/ajuda11.rvf");
        auto* tip = w.findChild<TConsejoAyuda*>();
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->Texto(), QStringLiteral("El càrrec del signant"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gerent"));
        QCOMPARE(carrec->text(), QStringLiteral("Gerent"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!tip->geometry().intersects(QRect(carrec->mapToGlobal(QPoint()), carrec->size())));
        altre->setFocus(Qt::TabFocusReason);
        QVERIFY(!tip->isVisible());
        // A file that is not there shows nothing.
        MostrarConsejoAyuda(altre, carpeta, 205, 328, "ajuda99.rvf");
        QVERIFY(!tip->isVisible());
    }

    // The rich-text help window and a field's tip show a help file written in Windows-1252
    // with its accents; an empty file gives no tip.
    void textoDelFicheroDeAyuda() {
        const auto carpeta = tmp->ruta() / "Ajuda";
        std::filesystem::create_directories(carpeta);
        test::EscribirTodo(carpeta / "ajuda13.rvf", "<p>C\xE0rrec \x80 \xB7</p>");
        test::EscribirTodo(carpeta / "ajuda12.rvf", "");
        AvisosGuion avisos;
        QString mostrado;
        avisos.dialogos.push_back([&](QDialog& d) {
            mostrado = dynamic_cast<TFTextoInformativo&>(d).Texto()->toPlainText();
            return static_cast<int>(QDialog::Accepted);
        });
        MostrarAyudaTexto(nullptr, carpeta, 205, 328, "ajuda13.rvf");
        QCOMPARE(mostrado, QStringLiteral("Càrrec € ·"));
        QWidget w;
        auto* campo = new QLineEdit(&w);
        w.show();
        MostrarConsejoAyuda(campo, carpeta, 205, 328, "ajuda12.rvf");
        QCOMPARE(w.findChild<TConsejoAyuda*>(), nullptr);
        MostrarConsejoAyuda(campo, carpeta, 205, 328, "ajuda13.rvf");
        auto* tip = w.findChild<TConsejoAyuda*>();
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->Texto(), QStringLiteral("Càrrec € ·"));
    }

    void abrirSinPrograma_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<bool>("falla");
        QTest::newRow("obert") << QStringLiteral("/bin/true") << false;
        QTest::newRow("cap programa l'obre") << QStringLiteral("/bin/false") << true;
        QTest::newRow("sense obridor") << QStringLiteral("/no/hi/es/xdg-open") << true;
    }
    void abrirSinPrograma() {
        QFETCH(QString, programa);
        QFETCH(bool, falla);
        int fallos = 0;
        AbrirConPrograma(QUrl(QStringLiteral("https://example.org/")), programa, [&] { ++fallos; });
        QTRY_VERIFY(qApp->findChildren<QProcess*>().isEmpty());
        QCOMPARE(fallos, falla ? 1 : 0);
        QVERIFY(TextoSinPrograma(QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")))
                    .contains(QStringLiteral("fitxer «/tmp/a.pdf»")));
    }

    void esperaReactivaLaVentana() {
        TFPrincipal p(*espacio);
        p.show();
        MostrarEspera(p, QStringLiteral("Generant PDF"));
        QVERIFY(!p.isEnabled());
        QVERIFY(p.findChild<QWidget*>("Espera"));
        OcultarEspera(p);
        QVERIFY(p.isEnabled());
        QVERIFY(!p.findChild<QWidget*>("Espera"));
        OcultarEspera(p); // twice is harmless
        QVERIFY(p.isEnabled());
    }
};

QTEST_MAIN(TstAyuda)
#include "tst_ayuda.moc"
