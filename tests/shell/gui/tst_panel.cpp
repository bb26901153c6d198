// Control panel: listing, sorting and every command with its refusals and messages.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "Soporte.h"
#include "VentanaFalsa.h"
#include "server/DiarioPresentacion.h"
#include "shell/TextosPanel.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/CampoFiltro.h"
#include "shell/gui/TFRenombre.h"
#include "shell/gui/TForm4.h"
#include "shell/gui/TNsolicitud.h"
#include "shell/gui/TUPanel.h"
#include "storage/ClaveCifrado.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"

using namespace vintara;
namespace fs = std::filesystem;
namespace tx = TextosPanel;

namespace {
// Takes pointer and length, so a view that is not null-terminated converts correctly. The UTF-8
// text then compares equal to the QString messages the script records.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

// Each test gets its own folder, workspace and main window. An AvisosGuion created at its start
// supplies queued answers to questions, dialogs and file choosers, and records the messages, so
// nobody has to be at the screen. Results are checked both in the panel and on disk.
class TstPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    // Members are destroyed in reverse order: the main window goes before the workspace it was
    // built on, and the workspace before the temporary folder that holds its files.
    std::unique_ptr<EspacioTrabajo> espacio;
    std::unique_ptr<TFPrincipal> principal;
    // Plain pointers that own nothing: one entry for each window the factory made. Its size tells
    // whether a command opened a new window or reused one.
    std::vector<test::VentanaFalsa*> creadas;

    // A new store on each call, built from the path alone. What the tests read or write through it
    // meets the panel's own store only on disk.
    TAlmacenSolicitudes Almacen() { return TAlmacenSolicitudes(espacio->RutaSolicitudes()); }
    // Every document gets the same project code. A failed QVERIFY marks the test as failed but
    // returns only from this helper.
    void Crear(const std::string& n) { QVERIFY(Almacen().Crear(n, "ABC12-345").ok()); }

private slots:
    // Qt Test runs this before each test slot. The same test object serves all slots, so creadas
    // must be emptied: its pointers belong to the previous main window, already destroyed.
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta() / "home");
        espacio->Preparar();
        principal = std::make_unique<TFPrincipal>(*espacio);
        creadas.clear();
        // Document windows opened by the commands come from this factory. The fakes write their
        // calls to llamadas, which lets a test check what was asked of a window and in which
        // order.
        principal->PonerFabricaVentanas([this](TFPrincipal& p) {
            auto* v = new test::VentanaFalsa(p);
            creadas.push_back(v);
            return v;
        });
    }
    // The main window goes here, while its workspace and folder still exist; the next init
    // replaces those two.
    void cleanup() { principal.reset(); }

    // With no row selected, each command answers with a message and does nothing else. Opening has
    // its own wording, while deleting and exporting share another.
    void vacioYObrirSinSeleccion() {
        AvisosGuion avisos;
        TUPanel panel(*principal);
        QCOMPARE(panel.windowTitle(), QStringLiteral("Sol·licituds"));
        QCOMPARE(panel.cuadro()->topLevelItemCount(), 0);
        QCOMPARE(panel.Ltotales()->text(), QStringLiteral("0"));
        panel.Obrir();
        QCOMPARE(avisos.Textos(), QStringList{Q(tx::SeleccionarAbrir)});
        panel.Eliminar();
        panel.Exportar();
        // mid(1) skips the message left by Obrir and keeps the two that followed.
        QCOMPARE(avisos.Textos().mid(1),
                 (QStringList{Q(tx::SeleccionarAlMenosUno), Q(tx::SeleccionarAlMenosUno)}));
    }

    // Files are created as b, a, C to show that the list does not follow creation order. Capitals
    // come first, as in a comparison by character code: C is 67, a is 97.
    void listaOrdenYAnchos() {
        AvisosGuion avisos;
        for (const char* n : {"b", "a", "C"})
            Crear(n);
        TUPanel panel(*principal);
        QCOMPARE(panel.NombresMostrados(), (std::vector<std::string>{"C", "a", "b"}));
        QCOMPARE(panel.Ltotales()->text(), QStringLiteral("3"));
        // The name column's width depends on the number of rows: 265 with these 3, and 247 with
        // the 17 reached further down.
        QCOMPARE(panel.cuadro()->columnWidth(0), 265);
        // The list starts in ascending order, but that does not count as a click, so the first
        // call leaves it as it was and only the second one reverses it.
        panel.Ordenar(0); // first click: ascending
        QCOMPARE(panel.NombresMostrados(), (std::vector<std::string>{"C", "a", "b"}));
        panel.Ordenar(0); // again: reversed
        QCOMPARE(panel.NombresMostrados(), (std::vector<std::string>{"b", "a", "C"}));
        QCOMPARE(panel.cuadro()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Dates: make "a" the oldest.
        fs::last_write_time(panel.Almacen().Fichero("a"),
                            fs::file_time_type::clock::now() - std::chrono::hours(48));
        // The date was changed behind the panel's back, so the list has to be read again before
        // sorting by it.
        panel.Refrescar();
        // A newly chosen column starts ascending even though column 0 was left descending, hence
        // the oldest comes first. Only the front is checked, because b and C were created almost
        // together and their dates may tie.
        panel.Ordenar(1);
        QCOMPARE(panel.NombresMostrados().front(), std::string("a"));
        // 14 more documents on top of 3 make 17 rows, enough to move to the narrower column.
        for (int i = 0; i < 14; ++i)
            Crear("d" + std::to_string(i));
        panel.Refrescar();
        QCOMPARE(panel.cuadro()->columnWidth(0), 247);
        QCOMPARE(avisos.imprevistos, 0);
    }

    // The number in a copy's name comes from the names already taken: first "Copia de A", then
    // (2), then (3). A is selected again on every round so that the copy is made from A and not
    // from an earlier copy.
    void duplicarTresVeces() {
        AvisosGuion avisos;
        Crear("A");
        TUPanel panel(*principal);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(panel.Seleccionar("A"));
            panel.Duplicar();
        }
        // This is sorted order, not creation order: "(" sorts before "d", so the numbered copies
        // precede "Copia de A".
        QCOMPARE(panel.NombresMostrados(),
                 (std::vector<std::string>{"A", "Copia (2) de A", "Copia (3) de A", "Copia de A"}));
        QVERIFY(avisos.mensajes.empty());
    }

    // Two renames: one refused by the dialog itself, and one that must carry along everything tied
    // to the old name, namely the file, the open window, its lock and the submission record.
    void renombrar() {
        AvisosGuion avisos;
        Crear("A");
        Crear("B");
        TUPanel panel(*principal);
        // To its own name: refused inside the dialog, which stays open; then cancelled.
        avisos.dialogos.push_back([](QDialog& d) {
            // The script hands over a plain QDialog, and the cast reaches the name field. The -1
            // returned for another title is neither Rejected (0) nor Accepted (1).
            auto& r = static_cast<TFRenombre&>(d);
            if (r.windowTitle() != QStringLiteral("Renombrar - A"))
                return -1;
            r.nombre()->setText(QStringLiteral("A"));
            // The refused accept() does not finish the dialog, so result() is still 0, Rejected,
            // and returning it acts as the cancel.
            r.accept();
            return r.result();
        });
        panel.Seleccionar("A");
        panel.Renombrar();
        // A document's own name counts as taken: one message, and the file stays where it was.
        QCOMPARE(avisos.Textos(), QStringList{Q(tx::YaExisteRenombre)});
        QVERIFY(fs::exists(panel.Almacen().Fichero("A")));

        // An open window (holding the lock) follows the new name, and so do its lock and the
        // pending submission.
        auto* v = new test::VentanaFalsa(*principal);
        v->nombre = "A";
        // The lock must really be held before the rename; otherwise the later checks on its holder
        // would prove nothing.
        v->bloqueo = TBloqueo::Intentar(panel.Almacen().Fichero("A"));
        QVERIFY(v->bloqueo);
        // The old path is kept from before the rename, to ask afterwards whether the lock and the
        // record have left it.
        const fs::path fa = panel.Almacen().Fichero("A");
        // The record carries the code 5555 and the identity of the document's file. It lives at a
        // path derived from the document's, so renaming the document alone would leave it behind.
        GuardarDiario(fa, {"5555", "", IdentidadEnFichero(fa)});
        principal->MostrarVentanaDocumento(v);
        avisos.dialogos.push_back([](QDialog& d) {
            auto& r = static_cast<TFRenombre&>(d);
            // Key events go through the field's input handling, which setText() partly bypasses.
            // From "  Nou/nom " the outer spaces and the slash are dropped, giving "Nounom", and
            // nothing of the old "A" remains.
            QTest::keyClicks(r.nombre(), QStringLiteral("  Nou/nom "));
            r.accept();
            return r.result();
        });
        panel.Seleccionar("A");
        panel.Renombrar();
        QCOMPARE(panel.NombresMostrados(), (std::vector<std::string>{"B", "Nounom"}));
        QCOMPARE(v->nombre, std::string("Nounom"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Sol·licitud: Nounom"));
        // The window's lock object must name the new file, and the holder lookup must find it
        // there and no longer at the old path.
        QVERIFY(v->bloqueo && v->bloqueo->Fichero() == panel.Almacen().Fichero("Nounom"));
        QVERIFY(TitularBloqueo(panel.Almacen().Fichero("Nounom")));
        QVERIFY(!TitularBloqueo(fa));
        QCOMPARE(panel.Almacen().Pendiente("Nounom")->codigo, std::string("5555"));
        QVERIFY(!fs::exists(FicheroDiario(fa)));
        QCOMPARE(avisos.imprevistos, 0);
    }

    // Covers the three ways a deletion can stop: the document is open, the user says No, or the
    // user says No to losing a pending submission.
    void eliminar() {
        AvisosGuion avisos;
        Crear("A");
        Crear("B");
        TUPanel panel(*principal);
        auto* v = new test::VentanaFalsa(*principal);
        v->nombre = "A";
        principal->MostrarVentanaDocumento(v);
        // One answer for each Eliminar call, taken in order: Si for A, then No and Si for B.
        avisos.respuestas = {RespuestaAviso::Si, RespuestaAviso::No, RespuestaAviso::Si};
        panel.Seleccionar("A");
        panel.Eliminar(); // open: refused
        // The confirmation comes first and the open window is checked afterwards, so even a Yes
        // ends in a refusal.
        QCOMPARE(avisos.Textos(), (QStringList{Q(tx::ConfirmarEliminar), Q(tx::EliminarAbierta)}));
        QVERIFY(fs::exists(panel.Almacen().Fichero("A")));
        panel.Seleccionar("B");
        panel.Eliminar(); // No
        QVERIFY(fs::exists(panel.Almacen().Fichero("B")));
        // B is not selected again: the selection survives the deletion that was declined.
        panel.Eliminar(); // Yes
        QVERIFY(!fs::exists(panel.Almacen().Fichero("B")));
        QCOMPARE(panel.NombresMostrados(), std::vector<std::string>{"A"});

        // A pending submission is asked about, with its code; No keeps everything.
        Crear("C");
        const fs::path fc = panel.Almacen().Fichero("C");
        GuardarDiario(fc, {"6666", "", IdentidadEnFichero(fc)});
        // C was created after the panel read the folder, so without this refresh there would be no
        // row to select.
        panel.Refrescar();
        panel.Seleccionar("C");
        avisos.mensajes.clear();
        // Now each deletion uses two answers, the usual confirmation and then the pending
        // submission. The first pair, Si and No, keeps everything; the second, Si and Si, deletes.
        avisos.respuestas = {RespuestaAviso::Si, RespuestaAviso::No, RespuestaAviso::Si,
                             RespuestaAviso::Si};
        panel.Eliminar();
        QCOMPARE(avisos.mensajes.size(), std::size_t(2));
        QCOMPARE(avisos.mensajes[1].texto, QTexto(tx::TextoEliminarPendiente("C", "6666")));
        QVERIFY(fs::exists(fc) && fs::exists(FicheroDiario(fc)));
        panel.Eliminar();
        // The submission record goes together with its document; neither may outlive the other.
        QVERIFY(!fs::exists(fc) && !fs::exists(FicheroDiario(fc)));
        QCOMPARE(avisos.imprevistos, 0);
    }

    // Documents that cannot be opened leave a message and no window, and the panel stays open. A
    // good one opens one window and closes the panel.
    void obrir() {
        AvisosGuion avisos;
        Crear("A");
        // Encrypted with the application's own key, so it decrypts and parses; it is the form
        // version in the header that gets it refused as Ajena.
        TCrypto(ClaveCifrado())
            .GuardarCifrado(Almacen().Fichero("ajena"),
                            "<solicitud><cabecera><versionform>XYZ1</versionform><versionproy>"
                            "06/07/2012</versionproy></cabecera></solicitud>");
        // Six bytes of plain text, too short to be an encrypted file, so this one fails while
        // decrypting, with the cause in the message.
        test::EscribirTodo(Almacen().Fichero("danyada"), "brossa");
        TUPanel panel(*principal);
        panel.Seleccionar("ajena");
        panel.Obrir();
        panel.Seleccionar("danyada");
        panel.Obrir();
        QCOMPARE(avisos.Textos(),
                 (QStringList{Q(tx::Ajena),
                              Q(tx::TextoConCausa(tx::ErrorAbrir, "El fitxer xifrat és massa "
                                                                  "curt per ser vàlid."))}));
        // A failed opening must not touch the file, not even a damaged one.
        QCOMPARE(test::LeerTodo(Almacen().Fichero("danyada")), std::string("brossa"));
        QVERIFY(principal->VentanasDocumento().empty());
        QCOMPARE(panel.result(), 0);

        panel.Seleccionar("A");
        panel.Obrir();
        // Size 1 also shows that the two failed openings never reached the factory.
        QCOMPARE(creadas.size(), size_t(1));
        QCOMPARE(creadas[0]->llamadas, std::vector<std::string>{"Abrir A"});
        QVERIFY(principal->VentanaDe("A"));
        QCOMPARE(panel.result(), int(QDialog::Accepted));
        // Already open: no second window, it comes forward and the panel closes.
        Crear("B");
        // The first panel has already finished and its list predates B. A new panel reads the
        // folder afresh.
        TUPanel segon(*principal);
        segon.Seleccionar("B");
        segon.Obrir();
        QCOMPARE(principal->VentanaActiva(), creadas[1]);
        TUPanel otro(*principal);
        otro.Seleccionar("A");
        otro.Obrir();
        // Still two windows after asking for A a second time: creadas[0] becomes the active one
        // instead of a third being made.
        QCOMPARE(creadas.size(), size_t(2));
        QCOMPARE(principal->VentanaActiva(), creadas[0]);
        QCOMPARE(otro.result(), int(QDialog::Accepted));
    }

    // The filter narrows the list by name, project code or state, case and accents aside,
    // and tells how many show; an unreadable document matches by its name only.
    void filtre() {
        AvisosGuion avisos;
        // Name, project code and state of each document. Crear gives them all the same code, so
        // each is loaded, changed and saved again.
        for (auto [nom, codi, estat] : {std::tuple{"Alfa", "INT12-0002", ""},
                                        {"Beta", "COOP12-0004", "Presentada"},
                                        {"Gamma", "IND12-0001", ""}}) {
            Crear(nom);
            TSolicitud d = TSolicitud::Cargar(Almacen().Fichero(nom));
            d.PonerCampo("xmlCodiproj", codi);
            d.PonerCabecera("estado", estat);
            d.Guardar(Almacen().Fichero(nom));
        }
        test::EscribirTodo(Almacen().Fichero("danyada"), "brossa");
        TUPanel panel(*principal);
        using N = std::vector<std::string>;
        QCOMPARE(panel.Filtro()->Cuenta(), QStringLiteral("4 de 4"));
        // "12-000" sits in the middle of INT12-0002, COOP12-0004 and IND12-0001, so it finds three
        // and leaves out the damaged one, whose code cannot be read. "coop12" and "PRESENTADA"
        // test letter case in both directions.
        for (auto [filtre, noms] : {std::pair{"gam", N{"Gamma"}},
                                    {"coop12", N{"Beta"}},
                                    {"PRESENTADA", N{"Beta"}},
                                    {"12-000", N{"Alfa", "Beta", "Gamma"}},
                                    {"danyad", N{"danyada"}},
                                    {"cap-ni-una", N{}}}) {
            // Setting the text is enough for the list to follow; no key or button is needed.
            panel.Filtro()->Campo()->setText(QString::fromUtf8(filtre));
            QVERIFY2(panel.NombresMostrados() == noms, filtre);
            // Only the first number follows the filter. The total stays at 4, damaged document
            // included.
            QCOMPARE(panel.Filtro()->Cuenta(), QStringLiteral("%1 de 4").arg(noms.size()));
        }
        panel.Filtro()->Campo()->clear();
        QCOMPARE(panel.NombresMostrados().size(), std::size_t(4));
        QVERIFY(avisos.Textos().isEmpty());
    }

    // Enter (and the keypad's Enter) in the list opens the selected document, as a double
    // click does; with nothing selected it opens nothing.
    void enterObre() {
        AvisosGuion avisos;
        Crear("A");
        Crear("B");
        // Each key gets a document of its own: A is still open on the second round, and opening it
        // again would add nothing to creadas.
        for (const auto& [tecla, nombre] :
             {std::pair{Qt::Key_Return, "A"}, std::pair{Qt::Key_Enter, "B"}}) {
            // The list of windows grows from one round to the next, so the count is compared with
            // its value at the start of the round.
            const std::size_t antes = creadas.size();
            TUPanel panel(*principal);
            panel.show();
            panel.cuadro()->setFocus();
            // Clears any row the panel or the focus may have selected, so that the first key press
            // really finds no selection.
            panel.cuadro()->clearSelection();
            QTest::keyClick(panel.cuadro(), tecla);
            QCOMPARE(creadas.size(), antes);
            QVERIFY(panel.Seleccionar(nombre));
            QTest::keyClick(panel.cuadro(), tecla);
            QCOMPARE(creadas.size(), antes + 1);
            QCOMPARE(creadas.back()->llamadas,
                     std::vector<std::string>{std::string("Abrir ") + nombre});
            QCOMPARE(panel.result(), int(QDialog::Accepted));
        }
        QCOMPARE(avisos.imprevistos, 0);
    }

    void exportarEImportar() {
        AvisosGuion avisos;
        Crear("A");
        fs::create_directories(Almacen().CarpetaAnexos("A"));
        test::EscribirTodo(Almacen().CarpetaAnexos("A") / "f.pdf", "anexo");
        // The file as stored, still encrypted. Export and import must both give back these exact
        // bytes.
        const std::string bytes = test::LeerTodo(Almacen().Fichero("A"));
        const fs::path fuera = tmp->ruta() / "fora";
        fs::create_directories(fuera);
        TUPanel panel(*principal);

        // The platform's folder chooser: cancelled, nothing happens; a folder that is gone by
        // the time it answers is refused; then the real one.
        panel.Seleccionar("A");
        // One entry for each Exportar call: an empty string stands for Cancel, the next folder
        // does not exist, and the last one does.
        avisos.carpetas = {QString(), QString::fromStdString((fuera / "no-hi-es").string()),
                           QString::fromStdString(fuera.string())};
        panel.Exportar();
        QVERIFY(avisos.Textos().isEmpty());
        panel.Exportar();
        QCOMPARE(avisos.Textos(), QStringList{Q(tx::RutaNoValida)});
        QVERIFY(!fs::exists(fuera / "A.ZEF"));
        // The good export adds no message, so the list still holds just the earlier refusal.
        panel.Exportar();
        QCOMPARE(avisos.Textos(), QStringList{Q(tx::RutaNoValida)});
        QVERIFY(avisos.carpetas.empty());
        QCOMPARE(test::LeerTodo(fuera / "A.ZEF"), bytes);
        // Attachments go to a folder named after the document, beside its file.
        QCOMPARE(test::LeerTodo(fuera / "A" / "f.pdf"), std::string("anexo"));

        // Importing it back while A exists: asked, refused, new name through TForm4.
        avisos.respuestas = {RespuestaAviso::No};
        // Each entry is the whole selection of one file chooser, here a single file.
        avisos.ficherosAbrir.push_back({QString::fromStdString((fuera / "A.ZEF").string())});
        avisos.dialogos.push_back([](QDialog& d) {
            auto& f = static_cast<TForm4&>(d);
            // Showing comes before typing: the other way round, the name just typed would be
            // wiped.
            f.show(); // empties Edit1
            QTest::keyClicks(f.Edit1(), QStringLiteral("Restaurada"));
            f.accept();
            return f.result();
        });
        panel.Importar();
        QCOMPARE(
            avisos.Textos().last(),
            QStringLiteral("Ja hi ha una sol·licitud amb el nom 'A'. Desitja sobreescriure-la?"));
        QCOMPARE(test::LeerTodo(Almacen().Fichero("Restaurada")), bytes);
        QCOMPARE(test::LeerTodo(Almacen().CarpetaAnexos("Restaurada") / "f.pdf"),
                 std::string("anexo"));
        // A keeps its place beside the restored copy: saying No to overwriting leads to a new
        // name, not to a cancelled import.
        QCOMPARE(panel.NombresMostrados(), (std::vector<std::string>{"A", "Restaurada"}));

        // Another extension: refused, nothing imported.
        test::EscribirTodo(fuera / "x.txt", "x");
        avisos.ficherosAbrir.push_back({QString::fromStdString((fuera / "x.txt").string())});
        panel.Importar();
        QCOMPARE(avisos.Textos().last(), Q(tx::NoEsFicheroDatos));
        QCOMPARE(panel.NombresMostrados().size(), size_t(2));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void novaCreaYAbre() {
        AvisosGuion avisos;
        // These defaults are static and reach every dialog created later. The first function
        // answers with an empty project, so no server is needed.
        TNsolicitud::PonerPeticionPorDefecto(
            [](const std::string&, const std::string&) {
                return std::optional<TXml>(TXml::Leer("<proyecto/>"));
            },
            [] { return std::string(); });
        avisos.dialogos.push_back([](QDialog& d) {
            auto& n = static_cast<TNsolicitud&>(d);
            n.Edit(1)->setText(QStringLiteral("Nova"));
            n.Edit(2)->setText(QStringLiteral("ABC12-345"));
            // Fields 3 to 6 all take the same value; only the name and the project code are
            // checked or used further on.
            for (int i = 3; i <= 6; ++i)
                n.Edit(i)->setText(QStringLiteral("1234"));
            n.Aceptar();
            return n.result();
        });
        principal->Accion("Nueva")->trigger();
        // Takes the substitutes away, because static state would otherwise pass to the tests that
        // run after this one.
        TNsolicitud::PonerPeticionPorDefecto(nullptr, nullptr);
        QVERIFY(Almacen().Existe("Nova"));
        QCOMPARE(creadas.size(), size_t(1));
        // The new window gets its data first, then opens under its name and is saved last.
        QCOMPARE(creadas[0]->llamadas,
                 (std::vector<std::string>{"Datos", "Abrir Nova", "Guardar"}));
        QVERIFY(principal->VentanaDe("Nova"));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void dosMilDocumentos() {
        // Listing a large folder stays a plain directory walk (no document is decrypted).
        Crear("plantilla");
        // The stored bytes are copied as they are, which avoids encrypting 2000 documents. The
        // template is listed too, hence 2001.
        const std::string bytes = test::LeerTodo(Almacen().Fichero("plantilla"));
        for (int i = 0; i < 2000; ++i)
            test::EscribirTodo(Almacen().Fichero("doc" + std::to_string(i)), bytes);
        TUPanel panel(*principal);
        QCOMPARE(panel.Ltotales()->text(), QStringLiteral("2001"));
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this .cpp and not in a header.
QTEST_MAIN(TstPanel)
#include "tst_panel.moc"
