// The document named on the command line: opened from the documents folder, imported from
// elsewhere first, every failure a message and no window. And Qt's own texts in Catalan.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "Soporte.h"
#include "VentanaFalsa.h"
#include "shell/AlmacenSolicitudes.h"
#include "shell/TextosPanel.h"
#include "shell/gui/AbrirDocumentoArgumento.h"
#include "shell/gui/AtenderInstancia.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TUPanel.h"
#include "shell/gui/TraduccionesQt.h"

using namespace vintara;
namespace fs = std::filesystem;
namespace tx = TextosPanel;

namespace {
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

class TstDocumentoArgumento : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;
    std::unique_ptr<TFPrincipal> principal;
    std::vector<test::VentanaFalsa*> creadas;

    TAlmacenSolicitudes Almacen() { return TAlmacenSolicitudes(espacio->RutaSolicitudes()); }

private slots:
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta() / "home");
        espacio->Preparar();
        principal = std::make_unique<TFPrincipal>(*espacio);
        creadas.clear();
        principal->PonerFabricaVentanas([this](TFPrincipal& p) {
            auto* v = new test::VentanaFalsa(p);
            creadas.push_back(v);
            return v;
        });
    }
    void cleanup() { principal.reset(); }

    void delaCarpetaSeAbrePorSuNombreUnaVez() {
        AvisosGuion avisos;
        QVERIFY(Almacen().Crear("Meva", "ABC12-345").ok());
        const fs::path f = Almacen().Fichero("Meva");
        QVERIFY(AbrirDocumentoArgumento(*principal, f));
        QCOMPARE(principal->VentanasDocumento().size(), std::size_t{1});
        QCOMPARE(creadas.at(0)->llamadas, std::vector<std::string>{"Abrir Meva"});
        // Given again (a second double click): the open window, no second one.
        QVERIFY(AbrirDocumentoArgumento(*principal, f));
        QCOMPARE(principal->VentanasDocumento().size(), std::size_t{1});
        QVERIFY(avisos.mensajes.empty());
    }

    // Dropped on the main window: a drag of .zef files only is taken, and each opens as
    // from the command line; anything else in it refuses the whole drag.
    void soltarDocumentos() {
        AvisosGuion avisos;
        for (const char* n : {"Una", "Altra"})
            QVERIFY(Almacen().Crear(n, "ABC12-345").ok());
        auto arrossegar = [&](const QList<QUrl>& urls) {
            QMimeData dades;
            dades.setUrls(urls);
            QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &dades, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(principal.get(), &entra);
            if (!entra.isAccepted())
                return false;
            QDropEvent deixa(QPointF(5, 5), Qt::CopyAction, &dades, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(principal.get(), &deixa);
            return deixa.isAccepted();
        };
        auto url = [&](const char* n) {
            return QUrl::fromLocalFile(QString::fromStdString(Almacen().Fichero(n).string()));
        };
        QVERIFY(!arrossegar({url("Una"), QUrl::fromLocalFile(QStringLiteral("/tmp/a.csv"))}));
        QVERIFY(!arrossegar({QUrl(QStringLiteral("https://example.org/a.zef"))}));
        QVERIFY(arrossegar({url("Una"), url("Altra")}));
        QTRY_COMPARE(principal->VentanasDocumento().size(), std::size_t{2});
        QCOMPARE(creadas.at(1)->nombre, std::string("Altra"));
        QVERIFY(avisos.mensajes.empty());
    }

    // Handed over by a later start: opened as from the command line, but only once no
    // question is open; the start-up panel gives way to it, another dialog is waited for.
    void entregadoPorOtroInicio() {
        AvisosGuion avisos;
        for (const char* n : {"Una", "Altra"})
            QVERIFY(Almacen().Crear(n, "ABC12-345").ok());
        TAtenderInstancia atender(*principal);
        auto* panel = new TUPanel(*principal);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setModal(true);
        panel->show();
        QCOMPARE(QApplication::activeModalWidget(), panel);
        atender.Atender(Almacen().Fichero("Una"));
        QTRY_COMPARE(principal->VentanasDocumento().size(), std::size_t{1});
        QVERIFY(!QApplication::activeModalWidget());
        QDialog pregunta(principal.get());
        pregunta.setModal(true);
        pregunta.show();
        atender.Atender(Almacen().Fichero("Altra"));
        atender.Atender(std::nullopt); // come forward only
        QTest::qWait(600);
        QVERIFY(pregunta.isVisible());
        QCOMPARE(principal->VentanasDocumento().size(), std::size_t{1});
        pregunta.accept();
        QTRY_COMPARE(principal->VentanasDocumento().size(), std::size_t{2});
        QCOMPARE(creadas.at(1)->nombre, std::string("Altra"));
        QVERIFY(avisos.mensajes.empty());
    }

    // The documents opened come back in the next session's "Fitxer" menu, newest first,
    // those no longer in the folder left out; each opens as from the command line.
    void documentsRecents() {
        AvisosGuion avisos;
        for (const char* n : {"Una", "Altra", "Esborrada"}) {
            QVERIFY(Almacen().Crear(n, "ABC12-345").ok());
            QVERIFY(AbrirDocumentoArgumento(*principal, Almacen().Fichero(n)));
        }
        fs::remove(Almacen().Fichero("Esborrada"));
        principal = std::make_unique<TFPrincipal>(*espacio);
        principal->PonerFabricaVentanas([this](TFPrincipal& p) {
            auto* v = new test::VentanaFalsa(p);
            creadas.push_back(v);
            return v;
        });
        auto* menu = principal->findChild<QMenu*>(QStringLiteral("MenuRecents"));
        QVERIFY(menu);
        emit menu->aboutToShow();
        QStringList textos;
        for (QAction* a : menu->actions())
            textos << a->text();
        QCOMPARE(textos, (QStringList{"&1 Altra", "&2 Una"}));
        menu->actions().at(1)->trigger();
        QCOMPARE(principal->VentanasDocumento().size(), std::size_t{1});
        QCOMPARE(creadas.back()->nombre, std::string("Una"));
        QVERIFY(avisos.mensajes.empty());
    }

    void deFueraSeImportaYSeAbre() {
        AvisosGuion avisos;
        QVERIFY(Almacen().Crear("Origen", "ABC12-345").ok());
        const fs::path fuera = tmp->ruta() / "Baixades" / "Rebuda.zef";
        fs::create_directories(fuera.parent_path());
        fs::copy_file(Almacen().Fichero("Origen"), fuera);
        QVERIFY(AbrirDocumentoArgumento(*principal, fuera));
        QVERIFY(Almacen().Existe("Rebuda"));
        QCOMPARE(test::LeerTodo(Almacen().Fichero("Rebuda")), test::LeerTodo(fuera));
        QCOMPARE(creadas.at(0)->nombre, std::string("Rebuda"));

        // The same name again: the overwrite question; No and a cancelled new name leave the
        // folder's document as it was and open nothing.
        test::EscribirTodo(Almacen().Fichero("Rebuda"),
                           test::LeerTodo(Almacen().Fichero("Origen")));
        const std::string antes = test::LeerTodo(Almacen().Fichero("Rebuda"));
        principal->VentanasDocumento().front()->Widget()->close();
        delete principal->VentanasDocumento().front()->Widget();
        avisos.respuestas.push_back(RespuestaAviso::No);
        avisos.dialogos.push_back([](QDialog&) { return int(QDialog::Rejected); });
        QVERIFY(!AbrirDocumentoArgumento(*principal, fuera));
        QCOMPARE(avisos.Textos(),
                 QStringList{"Ja hi ha una sol·licitud amb el nom 'Rebuda'. Desitja "
                             "sobreescriure-la?"});
        QCOMPARE(test::LeerTodo(Almacen().Fichero("Rebuda")), antes);
    }

    void fallosSonUnMensajeSinVentana_data() {
        QTest::addColumn<QString>("contenido"); // empty: the file does not exist
        QTest::addColumn<bool>("enCarpeta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no existeix") << QString() << false << Q(tx::ErrorAbrir);
        QTest::newRow("no és un document, de fora")
            << QStringLiteral("no és un document") << false << Q(tx::NoEsFicheroDatos);
        QTest::newRow("no és un document, a la carpeta")
            << QStringLiteral("no és un document") << true
            << Q(tx::TextoConCausa(tx::ErrorAbrir,
                                   "El fitxer xifrat és massa curt per ser vàlid."));
        // Noise that is long enough to decrypt: read with this installation's key, it is no
        // document, and the message says so (never the parser's English).
        QTest::newRow("xifrat amb una altra clau")
            << QString(200, QLatin1Char('x')) << true
            << Q(tx::TextoConCausa(tx::ErrorAbrir,
                                   "El fitxer Trencada.zef no es pot desxifrar amb la clau "
                                   "d'aquesta instal·lació: s'ha xifrat amb una altra clau o "
                                   "no és un fitxer de sol·licitud."));
    }
    void fallosSonUnMensajeSinVentana() {
        QFETCH(QString, contenido);
        QFETCH(bool, enCarpeta);
        QFETCH(QString, mensaje);
        AvisosGuion avisos;
        const fs::path f = (enCarpeta ? espacio->RutaSolicitudes() : tmp->ruta()) / "Trencada.zef";
        if (!contenido.isEmpty())
            test::EscribirTodo(f, contenido.toStdString());
        QVERIFY(!AbrirDocumentoArgumento(*principal, f));
        QCOMPARE(avisos.Textos(), QStringList{mensaje});
        QVERIFY(principal->VentanasDocumento().empty());
        if (!enCarpeta)
            QVERIFY(!Almacen().Existe("Trencada"));
        if (!contenido.isEmpty())
            QCOMPARE(QString::fromStdString(test::LeerTodo(f)), contenido);
    }

    // Last: the translator stays installed for the rest of the process.
    void textosDeQtEnCatala() {
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::No).button(QDialogButtonBox::No)->text(),
                 QStringLiteral("&No"));
        QVERIFY(InstalarTraduccionesQt(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("Cerca a:"));
        QDialogButtonBox botones(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        QCOMPARE(botones.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sí"));
        QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel·la"));
        QCOMPARE(QLocale().standaloneMonthName(3), QStringLiteral("març"));
    }
};

QTEST_MAIN(TstDocumentoArgumento)
#include "tst_documento_argumento.moc"
