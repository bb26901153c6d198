// A print from the window can be cancelled from its wait message: the converter's processes
// end, nothing of the job is left beside the PDF, and an earlier PDF stays as it was.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <signal.h>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "form/Justificacion.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "server/TConfiguracion.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Interrupcion.h"

using namespace vintara;
namespace fs = std::filesystem;

// Runs a print against a fake converter that never finishes, so the print can end early only
// through the cancel button. The test sets up the converter, a saved document and an earlier PDF,
// then starts a timer that presses the button from inside the blocking print call. The converter's
// pid file links the two halves: its existence allows the click, and its contents tell which
// processes must be gone afterwards.
class TstImprimirCancelar : public test::PruebaVentanas {
    Q_OBJECT

private slots:
    void init() { AbrirPrincipal("espai"); }
    void cleanup() { CerrarPrincipal(); }

    void cancelar() {
        // A converter that starts a child of its own and hangs.
        const fs::path java = tmp->ruta() / "java-lent";
        const fs::path pids = tmp->ruta() / "pids";
        // The shell writes its own pid and that of its sleep child, drains its input, then waits
        // on the child, so it lasts about 60 seconds unless killed.
        test::EscribirTodo(java, "#!/bin/sh\nsleep 60 &\necho $$ $! > '" + pids.string() +
                                     "'\ncat > /dev/null\nwait\n");
        fs::permissions(java, fs::perms::owner_all);
        ModificarConfiguracion(espacio->Fichero("conf.bd"), [&](TConfiguracion& c) {
            c.PonerValor("java", "valor", java.string());
        });
        const TXml datos =
            TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / "INT12-0002.xml"));
        TJustificacion::Nueva("Prova", NormalizarProyecto(datos), false)
            .GuardarSolicitud(espacio->Documento("Prova"));
        const fs::path pdf = espacio->Raiz() / "PDF" / "Esborrany_Prova.pdf";
        fs::create_directories(pdf.parent_path());
        test::EscribirTodo(pdf, "PDF anterior");

        AvisosGuion avisos;
        auto* v = new TFPIC(*principal);
        v->PonerConsultaTelematica([](const std::string&) { return false; });
        QVERIFY(v->AbrirSolicitud("Prova"));
        principal->MostrarVentanaDocumento(v);

        bool pulsado = false;
        QTimer cancelar;
        connect(&cancelar, &QTimer::timeout, [&] {
            auto* b = principal->findChild<QPushButton*>("CancelarEspera");
            // Waiting for the pid file as well as the button ensures there are running processes
            // to end; pulsado limits it to one click.
            if (b && fs::exists(pids) && !pulsado) {
                pulsado = true;
                b->click();
            }
        });
        cancelar.start(50);
        v->ImprimirSolicitud(true);
        cancelar.stop();

        QVERIFY(pulsado);
        QVERIFY2(avisos.Textos().join('|').contains(QString::fromUtf8(TextoInterrumpido.data())),
                 qPrintable(avisos.Textos().join('|')));
        std::istringstream p(test::LeerTodo(pids));
        pid_t pare = 0, fill = 0;
        p >> pare >> fill;
        // A pid of 0 would make kill address the test's own process group.
        QVERIFY(pare > 0 && fill > 0);
        // Signal 0 only probes for existence; the check is retried because processes may take a
        // moment to disappear.
        QTRY_VERIFY(::kill(pare, 0) != 0 && ::kill(fill, 0) != 0);
        QCOMPARE(test::LeerTodo(pdf), std::string("PDF anterior"));
        QCOMPARE(test::ListarCarpeta(pdf.parent_path()), std::string("Esborrany_Prova.pdf;"));
        QVERIFY(!InterrupcionPedida());
        QVERIFY(principal->isEnabled());
    }
};

QTEST_MAIN(TstImprimirCancelar)
#include "tst_imprimir_cancelar.moc"
