// The recovery copy of a document window: written encrypted beside the document and never
// over it, kept when the window dies, offered (compare, recover or discard) when the
// document is opened again, and removed by a clean save or close.
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProcesoCli.h"
#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "form/Justificacion.h"
#include "form/gui/Autoguardado.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "server/TConfiguracion.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/CopiaRecuperacion.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;
namespace fs = std::filesystem;

// POSIX leaves this declaration to the program; it is passed to posix_spawn below so the child
// window runs with the test's own environment.
extern char** environ;

class TstRecuperacion : public test::PruebaVentanas {
    Q_OBJECT

    fs::path Crear(const std::string& nombre) {
        return test::CrearJustificacionPrueba(*espacio, nombre, "B12345674");
    }
    TFPIC* Abrir(const std::string& nombre) { return test::AbrirVentanaPrueba(*principal, nombre); }

private slots:
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    // Follows a copy from a killed process to its recovery: the child leaves it, this process
    // opens the same document, compares, accepts, and then checks the window, the file on disk and
    // the copy's removal.
    void finestraMortaEsRecuperaIComparaAmbLaDesada() {
        const fs::path doc = Crear("Prova");
        // Kept byte for byte, so that any write to the document by the child shows up later, even
        // one that leaves the fields equal.
        const std::string desat = test::LeerTodo(doc);
        // A real window process, killed once its copy is written.
        const std::string sortida = (tmp->ruta() / "sortida").string();
        std::vector<std::string> argv{(test::BinDir() / "tests" / "ventana_abandonada").string(),
                                      tmp->ruta().string(),
                                      "Prova",
                                      "solmunif",
                                      "SABADELL",
                                      "copia"};
        // These pointers refer to the buffers of the strings in argv, so argv must stay alive and
        // unchanged until the spawn call has returned.
        std::vector<char*> a;
        for (auto& s : argv)
            a.push_back(s.data());
        // The argument array must end in a null pointer, which is how the child's argument count
        // is found.
        a.push_back(nullptr);
        posix_spawn_file_actions_t acc;
        posix_spawn_file_actions_init(&acc);
        // Descriptor 1 of the child goes to a file that this process can poll; truncating it keeps
        // an older "llest" from being taken for the new one.
        posix_spawn_file_actions_addopen(&acc, 1, sortida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        // posix_spawn returns the error number itself instead of setting errno, so 0 is the only
        // success.
        QCOMPARE(posix_spawn(&pid, a[0], &acc, nullptr, a.data(), environ), 0);
        posix_spawn_file_actions_destroy(&acc);
        // The kill has to wait for this word: SIGKILL cannot be handled, so whatever the child has
        // not written by then is never written.
        QTRY_VERIFY_WITH_TIMEOUT(test::LeerTodo(sortida).find("llest") != std::string::npos, 30000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        // The document is as saved; the copy is beside it, encrypted.
        QVERIFY(test::LeerTodo(doc) == desat);
        // Read raw, without decrypting: neither the typed value nor the XML tag may be readable in
        // it.
        const std::string xifrat = test::LeerTodo(FicheroRecuperacion(doc));
        QVERIFY(xifrat.find("SABADELL") == std::string::npos);
        QVERIFY(xifrat.find("<solicitud") == std::string::npos);

        AvisosGuion avisos;
        avisos.respuestas = {RespuestaAviso::Si, RespuestaAviso::Si};
        TFPIC* v = Abrir("Prova");
        QVERIFY(v);
        QCOMPARE(avisos.mensajes.size(), size_t(3));
        // The second message is the comparison: the field was empty in the saved document and
        // holds SABADELL in the copy.
        QVERIFY(
            avisos.mensajes[1].texto.contains(QStringLiteral("camp solmunif: «» → «SABADELL»")));
        QCOMPARE(v->Modelo()->Campo("solmunif"), std::string("SABADELL"));
        // Loaded again from disk, since accepting the copy must change the document itself and not
        // just the model in the window.
        QCOMPARE(TSolicitud::Cargar(doc).Campo("solmunif"), std::string("SABADELL"));
        QVERIFY(!fs::exists(FicheroRecuperacion(doc)));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void descartarIDesarNetejaLaCopia() {
        const fs::path doc = Crear("Prova");
        {
            // Discarded: the document opens as it was saved.
            TSolicitud s = TSolicitud::Cargar(doc);
            s.PonerCampo("solnif", "X1");
            GuardarRecuperacion(doc, s.Serializar(), IdentidadEnFichero(doc));
            AvisosGuion avisos;
            avisos.respuestas = {RespuestaAviso::No, RespuestaAviso::No};
            TFPIC* v = Abrir("Prova");
            QVERIFY(v);
            QCOMPARE(v->Modelo()->Campo("solnif"), std::string("B12345674"));
            QVERIFY(!fs::exists(FicheroRecuperacion(doc)));
            // A change is copied on the timer's work; nothing new, nothing written.
            auto* copia = v->findChild<TAutoguardado*>();
            QVERIFY(copia);
            copia->Ahora();
            QVERIFY(!fs::exists(FicheroRecuperacion(doc)));
            v->Modelo()->PonerCampo("solnif", "B55555555");
            v->Modelo()->MarcarModificada();
            copia->Ahora();
            QVERIFY(fs::exists(FicheroRecuperacion(doc)));
            QCOMPARE(TSolicitud::Cargar(doc).Campo("solnif"), std::string("B12345674"));
            // A clean save removes it.
            v->GuardarSolicitud();
            QVERIFY(!fs::exists(FicheroRecuperacion(doc)));
            v->Modelo()->PonerCampo("solnif", "B66666666");
            v->Modelo()->MarcarModificada();
            copia->Ahora();
            QVERIFY(fs::exists(FicheroRecuperacion(doc)));
            // Closing without saving: the user's choice, nothing to recover.
            avisos.respuestas = {RespuestaAviso::No};
            QVERIFY(v->close());
            QVERIFY(!fs::exists(FicheroRecuperacion(doc)));
            QCOMPARE(avisos.imprevistos, 0);
        }
    }

    // No copy asked for: a few seconds after the edit it is there, and a window killed then
    // (kill -9, nothing of its own runs) has its change offered at the next opening.
    void copiaPocsSegonsDespresDelCanvi() {
        const fs::path doc = Crear("Prova");
        test::ProcesoCli ventana(test::BinDir() / "tests" / "ventana_abandonada",
                                 {tmp->ruta().string(), "Prova", "solmunif", "TERRASSA", "senal"});
        QTRY_VERIFY_WITH_TIMEOUT(ventana.SalidaHastaAhora().find("llest") != std::string::npos,
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(FicheroRecuperacion(doc)), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(LeerRecuperacion(doc).has_value(), 5000); // written whole
        ventana.Senal(SIGKILL);
        (void)ventana.Esperar();

        AvisosGuion avisos;
        avisos.respuestas = {RespuestaAviso::Si, RespuestaAviso::Si};
        TFPIC* v = Abrir("Prova");
        QVERIFY(v);
        QVERIFY(avisos.mensajes.size() >= 2);
        QVERIFY(
            avisos.mensajes[1].texto.contains(QStringLiteral("camp solmunif: «» → «TERRASSA»")));
        QCOMPARE(v->Modelo()->Campo("solmunif"), std::string("TERRASSA"));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void intervalDeLaConfiguracio() {
        const fs::path conf = espacio->Fichero("conf.bd");
        const struct {
            const char* valor;
            // An empty, non-numeric or negative value gives the default of 5, 0 is kept as 0, and
            // 999 is cut down to 120.
            int minuts;
        } casos[] = {{"", 5}, {"10", 10}, {"0", 0}, {"999", 120}, {"x", 5}, {"-1", 5}};
        for (const auto& c : casos) {
            // Each case overwrites the same key in the same file and is then read back from disk,
            // so the text passes through real storage before it is interpreted.
            ModificarConfiguracion(
                conf, [&](TConfiguracion& t) { t.PonerValor("recuperacio", "minuts", c.valor); });
            QCOMPARE(MinutosRecuperacion(TConfiguracion::Leer(conf)), c.minuts);
        }
    }
};

// As the Q_OBJECT class is defined in this .cpp, its moc output has to be included after it for
// the test slots to be found and linked.
QTEST_MAIN(TstRecuperacion)
#include "tst_recuperacion.moc"
