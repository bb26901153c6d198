// The report attached through the "Memòria " tab of the justification window, with the
// real checking tool of the workspace: attach, refuse, view, detach, and what saving leaves
// in the attachment folder.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "form/Justificacion.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "printing/gui/TFVistaPdf.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;
namespace fs = std::filesystem;

class TstFPICAdjunto : public test::PruebaVentanas {
    Q_OBJECT

    fs::path Copia(const std::string& fixture, const std::string& nombre) {
        const fs::path p = tmp->ruta() / "fitxers" / nombre;
        fs::create_directories(p.parent_path());
        fs::copy_file(test::Fixtures() / "pdf" / fixture, p, fs::copy_options::overwrite_existing);
        return p;
    }
    void Pulsar(TFPIC* v, const char* boton) {
        auto* b = v->findChild<QToolButton*>(QString::fromLatin1(boton));
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        b->click();
    }

private slots:
    void init() { AbrirPrincipal("espai"); }
    void cleanup() { CerrarPrincipal(); }

    void adjuntarVerYSuprimir() {
        // The checking tool the window runs is the one the workspace was laid out with.
        QVERIFY(fs::exists(espacio->Carpeta(std::string(IdentidadAplicacion::CarpetaJava)) /
                           "Quellin2.jar"));
        const TXml datos =
            TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / "INT12-0002.xml"));
        TJustificacion::Nueva("Prova", NormalizarProyecto(datos), false)
            .GuardarSolicitud(espacio->Documento("Prova"));
        AvisosGuion avisos;
        auto* v = new TFPIC(*principal);
        v->PonerConsultaTelematica([](const std::string&) { return false; });
        QVERIFY(v->AbrirSolicitud("Prova"));
        principal->MostrarVentanaDocumento(v);
        auto* ruta = v->findChild<TPBEditEx*>(QStringLiteral("ruta"));
        QVERIFY(ruta && !ruta->isEnabled());
        QVERIFY(v->findChild<QLabel*>(QStringLiteral("TextoAdjunto"))->text().contains("15 Mb"));
        const fs::path carpeta = espacio->RutaSolicitudes() / "Prova";

        // Nothing attached: nothing to view.
        Pulsar(v, "bt_visor");
        QCOMPARE(avisos.Textos(), QStringList{"L'arxiu adjuntat no existeix."});

        // A valid report, under its cleaned name.
        avisos.mensajes.clear();
        avisos.ficherosAbrir.push_back(
            {QString::fromStdString(Copia("clasico.pdf", "Memòria Final (2).pdf").string())});
        Pulsar(v, "bt_ruta");
        QCOMPARE(avisos.Textos(), QStringList{"Fitxer adjuntat correctament."});
        QCOMPARE(ruta->text(), QStringLiteral("MemoriaFinal2.pdf"));
        QVERIFY(fs::exists(carpeta / "MemoriaFinal2.pdf"));

        // A broken one is refused by the tool and the library: the attachment stays.
        avisos.mensajes.clear();
        avisos.ficherosAbrir.push_back(
            {QString::fromStdString(Copia("truncado.pdf", "altre.pdf").string())});
        Pulsar(v, "bt_ruta");
        QCOMPARE(avisos.Textos(), QStringList{"El fitxer PDF seleccionat no és vàlid"});
        QCOMPARE(ruta->text(), QStringLiteral("MemoriaFinal2.pdf"));

        // Viewing shows the attached copy in the preview.
        Pulsar(v, "bt_visor");
        TFVistaPdf* vista = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TFVistaPdf*>(w))
                vista = p;
        QVERIFY(vista && vista->isVisible());
        QCOMPARE(vista->Fichero(), carpeta / "MemoriaFinal2.pdf");
        QVERIFY(vista->Paginas() >= 1);
        vista->close();
        QVERIFY(avisos.urls.empty());

        // Saved with the document; detaching asks, empties the field, and the next save
        // removes the file.
        principal->Guardar();
        QCOMPARE(TSolicitud::Cargar(espacio->Documento("Prova")).Campo("ruta"),
                 std::string("MemoriaFinal2.pdf"));
        avisos.mensajes.clear();
        avisos.respuestas = {RespuestaAviso::Si};
        Pulsar(v, "BitBtn3");
        QCOMPARE(avisos.Textos(), (QStringList{"Desitja esborrar l'arxiu adjunt?",
                                               "Fitxer esborrat correctament."}));
        QCOMPARE(ruta->text(), QString());
        principal->Guardar();
        QCOMPARE(TSolicitud::Cargar(espacio->Documento("Prova")).Campo("ruta"), std::string());
        QCOMPARE(test::ListarCarpeta(carpeta), std::string());
        QCOMPARE(avisos.imprevistos, 0);
    }
};

QTEST_MAIN(TstFPICAdjunto)
#include "tst_fpic_adjunto.moc"
