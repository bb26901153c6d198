/*
 * Exercises the document store against real files in a temporary folder: listing, creating,
 * duplicating, renaming, deleting, exporting and importing encrypted documents together with their
 * attachment folders. The fixture builds the store over a fresh folder and offers helpers that
 * plant documents and attachments, and the tests then compare bytes on disk, returned names and
 * error texts. Operations that may need a decision from the user receive a scripted object, which
 * answers from queues filled by the test and logs what it was asked. A queue that runs out answers
 * No or cancel, so an unexpected question cannot lead to an overwrite.
 */
#include <gtest/gtest.h>

#include <deque>

#include "Soporte.h"
#include "shell/AlmacenSolicitudes.h"
#include "shell/TextosPanel.h"
#include "storage/BloqueoFichero.h"
#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"

using namespace vintara;
namespace fs = std::filesystem;
namespace tx = TextosPanel;

namespace {

// The members depend on their declaration order: the temporary folder must exist before the
// documents path is derived from it, and that path before the store is built. The store is
// constructed before SetUp creates the folder, so its constructor has to cope with a path that is
// not there yet.
class Almacen : public ::testing::Test {
protected:
    test::CarpetaTemporal tmp;
    // The name holds characters outside ASCII, so the paths built by these tests also exercise
    // non-ASCII path handling.
    fs::path docs = tmp / "Sol·licituds";
    TAlmacenSolicitudes almacen{docs};

    void SetUp() override { fs::create_directories(docs); }

    // ASSERT_TRUE returns only from this helper. After a failed creation the calling test is
    // marked as failed but still runs its remaining lines.
    void Crear(const std::string& nombre) { ASSERT_TRUE(almacen.Crear(nombre, "ABC12-345")); }
    // Encrypts the given XML as it stands instead of going through TSolicitud, so a test can write
    // headers with any form or project version, including ones the store must refuse.
    void CrearCifrado(const fs::path& p, const std::string& xml) {
        TCrypto(ClaveCifrado()).GuardarCifrado(p, xml);
    }
    // Creates the attachment folder on its own, without requiring a document of that name. The
    // rename and delete tests use this to set up a folder that belongs to no document.
    void Anexo(const std::string& nombre, const std::string& fichero, const std::string& bytes) {
        fs::create_directories(almacen.CarpetaAnexos(nombre));
        test::EscribirTodo(almacen.CarpetaAnexos(nombre) / fichero, bytes);
    }
    // Keeps the order in which Listar returns its entries, so comparisons against it check the
    // sorting as well as the contents.
    std::vector<std::string> Nombres() {
        std::vector<std::string> n;
        for (const auto& e : almacen.Listar())
            n.push_back(e.nombre);
        return n;
    }
};

// Implements both the import and the export questions, so one object can follow a document through
// export, delete and import, and its log covers the whole sequence.
struct PreguntasGuion : PreguntasImportacion, PreguntasExportacion {
    std::deque<bool> sobreescribir;
    bool continuarPendiente = false;
    std::deque<std::optional<std::string>> nombres;
    std::optional<fs::path> guardarComo;
    std::vector<std::string> preguntas;
    // Takes the next scripted answer, or No when the queue is empty. The front must be read before
    // it is popped. Both overwrite overloads end here, so imports and exports share one queue and
    // one log format.
    bool Sobreescribir(const std::string& n) override {
        preguntas.push_back("sobreescribir " + n);
        bool r = !sobreescribir.empty() && sobreescribir.front();
        if (!sobreescribir.empty())
            sobreescribir.pop_front();
        return r;
    }
    // Returning nullopt means cancel, whether it was queued explicitly or the queue has run out.
    // This also ends a loop that keeps asking for a valid name.
    std::optional<std::string> NuevoNombre() override {
        preguntas.push_back("nombre");
        if (nombres.empty())
            return std::nullopt;
        // auto makes a copy here, which is needed because pop_front destroys the element that
        // front refers to.
        auto r = nombres.front();
        nombres.pop_front();
        return r;
    }
    bool ContinuarConPendiente(const std::string& texto) override {
        preguntas.push_back(texto);
        return continuarPendiente;
    }
    // Logs only the file name, so expected entries do not depend on where the temporary folder is.
    // Passing a std::string selects the other overload instead of calling this one again.
    bool Sobreescribir(const fs::path& p) override { return Sobreescribir(p.filename().string()); }
    std::optional<fs::path> GuardarComo(const fs::path&) override {
        preguntas.push_back("guardar");
        return guardarComo;
    }
};

} // namespace

TEST_F(Almacen, ListaRecursivaOrdenadaComoBytes) {
    EXPECT_TRUE(almacen.Listar().empty());
    Crear("b");
    Crear("B");
    Crear("Àlex");
    fs::create_directories(docs / "sub" / "fons");
    fs::copy_file(almacen.Fichero("b"), docs / "sub" / "fons" / "profund.zef");
    test::EscribirTodo(docs / "nota.txt", "x");
    test::EscribirTodo(docs / "majuscula.ZEF", "x"); // not a document of this folder
    fs::create_directories(docs / "carpeta.zef");    // a folder is no document
    // The order is by byte value: 'B' is 0x42, 'b' 0x62, 'p' 0x70, and 'À' begins with 0xC3 in
    // UTF-8, so it comes last. The document two folders down appears by its bare name, without its
    // subfolders.
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"B", "b", "profund", "Àlex"}));
    EXPECT_TRUE(TAlmacenSolicitudes(tmp / "no-hi-es").Listar().empty());
}

TEST_F(Almacen, CrearRechazaNombreExistenteOInvalido) {
    Crear("A");
    EXPECT_EQ(almacen.Crear("A", "ABC12-345").error(), tx::YaExisteNueva);
    // Were the name joined to the folder unchecked, it would resolve to a file beside the
    // documents folder, which is why the next check looks there.
    EXPECT_EQ(almacen.Crear("../fora", "ABC12-345").error(), tx::NombreNoValido);
    EXPECT_FALSE(fs::exists(tmp / "fora.zef"));
    EXPECT_EQ(TSolicitud::Cargar(almacen.Fichero("A")).Cabecera("versionform"), "VNT12");
}

TEST_F(Almacen, DuplicarTresVecesNumeraLasCopias) {
    Crear("A");
    test::MarcarPresentada(almacen.Fichero("A"), "Presentada", "X123");
    Anexo("A", "memoria.pdf", "%PDF");
    // The first copy carries no number and the second starts at 2, so three calls give three
    // distinct names.
    EXPECT_EQ(almacen.Duplicar("A").valor(), "Copia de A");
    EXPECT_EQ(almacen.Duplicar("A").valor(), "Copia (2) de A");
    EXPECT_EQ(almacen.Duplicar("A").valor(), "Copia (3) de A");
    TSolicitud copia = TSolicitud::Cargar(almacen.Fichero("Copia (2) de A"));
    // A copy starts as unsubmitted: the state and code set on the original are blank in it, while
    // the original keeps its state.
    EXPECT_EQ(copia.Estado(), "");
    EXPECT_EQ(copia.CodigoZEFOR(), "");
    EXPECT_EQ(test::LeerTodo(almacen.CarpetaAnexos("Copia (3) de A") / "memoria.pdf"), "%PDF");
    EXPECT_EQ(TSolicitud::Cargar(almacen.Fichero("A")).Estado(), "Presentada");
}

TEST_F(Almacen, DuplicarYRenombrarRechazanAjenasYAnteriores) {
    CrearCifrado(almacen.Fichero("ajena"),
                 "<solicitud><cabecera><versionform>XYZ1</versionform>"
                 "<versionproy>06/07/2012</versionproy></cabecera></solicitud>");
    CrearCifrado(almacen.Fichero("vella"),
                 "<solicitud><cabecera><versionform>VNT10</versionform>"
                 "<versionproy>01/01/2001</versionproy></cabecera></solicitud>");
    test::EscribirTodo(almacen.Fichero("danyada"), "no es cap document");
    const std::string abans = test::LeerTodo(almacen.Fichero("danyada"));
    EXPECT_EQ(almacen.Duplicar("ajena").error(), tx::Ajena);
    EXPECT_EQ(almacen.Duplicar("vella").error(), tx::AnteriorPunto);
    EXPECT_EQ(
        almacen.Duplicar("danyada").error(),
        tx::TextoConCausa(tx::ErrorDuplicar, "El fitxer xifrat és massa curt per ser vàlid."));
    // The same old document gives a different text here than through Duplicar, which reports
    // AnteriorPunto.
    EXPECT_EQ(almacen.Comprobar("vella", false, tx::ErrorAbrir).error(), tx::Anterior);
    EXPECT_EQ(almacen.Comprobar("danyada", false, tx::ErrorAbrir).error(),
              tx::TextoConCausa(tx::ErrorAbrir, "El fitxer xifrat és massa curt per ser vàlid."));
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("danyada")), abans);
    EXPECT_EQ(Nombres(), (std::vector<std::string>{"ajena", "danyada", "vella"}));
}

TEST_F(Almacen, RenombrarConservaBytesYMueveAnexos) {
    Crear("A");
    Crear("B");
    Anexo("A", "f.pdf", "1");
    const std::string bytes = test::LeerTodo(almacen.Fichero("A"));
    // Renaming to the current name is refused as already existing rather than accepted as doing
    // nothing.
    EXPECT_EQ(almacen.Renombrar("A", "A").error(), tx::YaExisteRenombre);
    EXPECT_EQ(almacen.Renombrar("A", "B").error(), tx::YaExisteRenombre);
    EXPECT_EQ(almacen.Renombrar("A", "a/b").error(), tx::NombreNoValido);
    EXPECT_EQ(almacen.Renombrar("no-hi-es", "C").error(), tx::ErrorRenombrar);
    // Surrounding spaces are trimmed, so the document ends up as "Nou nom". Its bytes must match
    // the original exactly, which rules out decrypting and saving it again.
    ASSERT_TRUE(almacen.Renombrar("A", "  Nou nom  "));
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("Nou nom")), bytes);
    EXPECT_EQ(test::LeerTodo(almacen.CarpetaAnexos("Nou nom") / "f.pdf"), "1");
    EXPECT_FALSE(fs::exists(almacen.Fichero("A")));
    EXPECT_FALSE(fs::exists(almacen.CarpetaAnexos("A")));
}

// "C" has an attachment folder but no document, so checking for the document alone would find the
// name free. The rename must fail with the source still in place and the other folder's contents
// intact.
TEST_F(Almacen, RenombrarNoPisaUnaCarpetaAjena) {
    Crear("A");
    Anexo("A", "f.pdf", "1");
    Anexo("C", "altre.pdf", "2");
    EXPECT_EQ(almacen.Renombrar("A", "C").error(), tx::ErrorRenombrar);
    EXPECT_TRUE(fs::exists(almacen.Fichero("A")));
    EXPECT_EQ(test::LeerTodo(almacen.CarpetaAnexos("C") / "altre.pdf"), "2");
}

TEST_F(Almacen, EliminarBorraFicheroYAnexos) {
    PreguntasGuion p;
    Crear("A");
    Anexo("A", "f.pdf", "1");
    ASSERT_TRUE(almacen.Eliminar("A", p));
    EXPECT_FALSE(fs::exists(almacen.Fichero("A")));
    EXPECT_FALSE(fs::exists(almacen.CarpetaAnexos("A")));
    EXPECT_EQ(almacen.Eliminar("A", p).error(), tx::NoEliminadas);
    // Without its document a folder of that name is not touched.
    Anexo("B", "f.pdf", "1");
    EXPECT_FALSE(almacen.Eliminar("B", p));
    EXPECT_TRUE(fs::exists(almacen.CarpetaAnexos("B") / "f.pdf"));
}

// A document another window or command holds is neither renamed nor deleted under it; the
// refusal says who holds it, and once released both go through.
TEST_F(Almacen, DocumentoObertNoEsReanomenaNiSuprimeix) {
    PreguntasGuion p;
    Crear("A");
    {
        const TBloqueo obert = TBloqueo::Tomar(almacen.Fichero("A"), "La sol·licitud A");
        // Both operations run while the list is being built, in the order written and with the
        // lock still held; the loop body only inspects their results.
        for (const Estado& e : {almacen.Renombrar("A", "B"), almacen.Eliminar("A", p)}) {
            ASSERT_FALSE(e);
            EXPECT_NE(e.error().find("obert"), std::string::npos) << e.error();
        }
        EXPECT_TRUE(fs::exists(almacen.Fichero("A")));
        EXPECT_FALSE(fs::exists(almacen.Fichero("B")));
    }
    ASSERT_TRUE(almacen.Renombrar("A", "B"));
    ASSERT_TRUE(almacen.Eliminar("B", p));
}

TEST_F(Almacen, ExportarEImportarRestauranDocumentoYAnexos) {
    Crear("A");
    Anexo("A", "f.pdf", "anexo");
    const std::string bytes = test::LeerTodo(almacen.Fichero("A"));
    fs::path fuera = tmp / "fora";
    fs::create_directories(fuera);
    PreguntasGuion p;
    ASSERT_TRUE(almacen.Exportar("A", fuera, p));
    EXPECT_EQ(test::LeerTodo(fuera / "A.ZEF"), bytes);
    EXPECT_EQ(test::LeerTodo(fuera / "A" / "f.pdf"), "anexo");

    ASSERT_TRUE(almacen.Eliminar("A", p));
    auto r = almacen.Importar({fuera / "A.ZEF"}, p);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.valor(), std::vector<std::string>{"A"});
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("A")), bytes);
    EXPECT_EQ(test::LeerTodo(almacen.CarpetaAnexos("A") / "f.pdf"), "anexo");
    // Nothing existed under the target names at either step, so neither the export nor the import
    // had anything to ask.
    EXPECT_TRUE(p.preguntas.empty());
}

TEST_F(Almacen, ExportarSobreExistentePregunta) {
    Crear("A");
    fs::path fuera = tmp / "fora";
    fs::create_directories(fuera);
    test::EscribirTodo(fuera / "A.ZEF", "vell");
    PreguntasGuion p;
    p.sobreescribir = {false};
    // After a No, the export goes to the path chosen here, with its extension replaced:
    // "altre.pdf" is written as "altre.ZEF".
    p.guardarComo = fuera / "altre.pdf";
    ASSERT_TRUE(almacen.Exportar("A", fuera, p));
    EXPECT_EQ(test::LeerTodo(fuera / "A.ZEF"), "vell");
    EXPECT_EQ(test::LeerTodo(fuera / "altre.ZEF"), test::LeerTodo(almacen.Fichero("A")));

    p.sobreescribir = {false};
    p.guardarComo.reset(); // cancelled save dialog: nothing written
    ASSERT_TRUE(almacen.Exportar("A", fuera, p));
    EXPECT_EQ(test::LeerTodo(fuera / "A.ZEF"), "vell");

    p.sobreescribir = {true};
    ASSERT_TRUE(almacen.Exportar("A", fuera, p));
    EXPECT_EQ(test::LeerTodo(fuera / "A.ZEF"), test::LeerTodo(almacen.Fichero("A")));

    EXPECT_EQ(almacen.Exportar("A", tmp / "no-hi-es", p).error(), tx::ErrorExportar);
    EXPECT_EQ(almacen.Exportar("Z", fuera, p).error(), tx::ErrorExportar);
}

TEST_F(Almacen, ExportarAUnaCarpetaSinPermisoFalla) {
    // Root bypasses the permission bits, so the export would succeed and the expected error would
    // not appear.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    Crear("A");
    fs::path fuera = tmp / "tancada";
    fs::create_directories(fuera);
    fs::permissions(fuera, fs::perms::owner_read | fs::perms::owner_exec);
    PreguntasGuion p;
    EXPECT_EQ(almacen.Exportar("A", fuera, p).error(), tx::ErrorExportar);
    fs::permissions(fuera, fs::perms::owner_all);
}

// Source and destination are the same folder here. Clearing the destination's attachments before
// copying would destroy the only copy, so the file must survive both the export and the confirmed
// import onto itself.
TEST_F(Almacen, ExportarALaCarpetaDeDocumentosNoBorraLosAnexos) {
    Crear("A");
    Anexo("A", "f.pdf", "anexo");
    PreguntasGuion p;
    ASSERT_TRUE(almacen.Exportar("A", docs, p));
    EXPECT_EQ(test::LeerTodo(almacen.CarpetaAnexos("A") / "f.pdf"), "anexo");
    // Both queues are empty, so the overwrite gets a No and the request for a name is cancelled.
    // The import still succeeds, with an empty list of imported names.
    auto r = almacen.Importar({almacen.Fichero("A")}, p); // onto itself, overwrite refused
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.valor().empty());
    p.sobreescribir = {true};
    r = almacen.Importar({almacen.Fichero("A")}, p);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(test::LeerTodo(almacen.CarpetaAnexos("A") / "f.pdf"), "anexo");
}

TEST_F(Almacen, ImportarNuncaSobreescribeSinPermiso) {
    Crear("A");
    const std::string original = test::LeerTodo(almacen.Fichero("A"));
    fs::path fuera = tmp / "fora";
    fs::create_directories(fuera);
    // Created with another project code than the stored "A", so the checks can tell which of the
    // two documents a file holds.
    TSolicitud::Nueva("XYZ34-1").Guardar(fuera / "A.zef");
    const std::string entrante = test::LeerTodo(fuera / "A.zef");

    // No, then a name that also exists, No again, then cancel: nothing is written.
    PreguntasGuion p;
    p.sobreescribir = {false, false};
    // " A " is trimmed to "A", which exists, so the overwrite question comes again before the next
    // request for a name. That gives the four logged questions below.
    p.nombres = {std::string(" A "), std::nullopt};
    auto r = almacen.Importar({fuera / "A.zef"}, p);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.valor().empty());
    EXPECT_EQ(p.preguntas,
              (std::vector<std::string>{"sobreescribir A", "nombre", "sobreescribir A", "nombre"}));
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("A")), original);

    // Empty and invalid names are asked again; a free name is written.
    p = {};
    p.sobreescribir = {false};
    // The first two names are rejected without an overwrite question, so the single No queued
    // above is enough. "Nou" is free and ends the loop.
    p.nombres = {std::string("   "), std::string("x/y"), std::string("Nou")};
    r = almacen.Importar({fuera / "A.zef"}, p);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.valor(), std::vector<std::string>{"Nou"});
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("Nou")), entrante);
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("A")), original);

    // Yes overwrites.
    p = {};
    p.sobreescribir = {true};
    ASSERT_TRUE(almacen.Importar({fuera / "A.zef"}, p).ok());
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("A")), entrante);
}

TEST_F(Almacen, ImportarRechazaFicherosAjenos) {
    fs::path fuera = tmp / "fora";
    fs::create_directories(fuera);
    test::EscribirTodo(fuera / "text.txt", "x");
    test::EscribirTodo(fuera / "brossa.zef", "no xifrat");
    CrearCifrado(fuera / "ajena.zef",
                 "<solicitud><cabecera><versionform>XYZ1</versionform>"
                 "<versionproy>06/07/2012</versionproy></cabecera></solicitud>");
    // An older document can be imported, although Duplicar refuses one with this same header. Its
    // upper-case extension is accepted too.
    CrearCifrado(fuera / "vella.ZEF",
                 "<solicitud><cabecera><versionform>VNT10</versionform>"
                 "<versionproy>01/01/2001</versionproy></cabecera></solicitud>");
    TSolicitud::Nueva("XYZ34-1").Guardar(fuera / "bona.zef");
    PreguntasGuion p;
    for (const char* f : {"text.txt", "brossa.zef", "ajena.zef"})
        EXPECT_EQ(almacen.Importar({fuera / f}, p).error(), tx::NoEsFicheroDatos) << f;
    // The command stops at the first refused file; earlier ones stay imported.
    EXPECT_EQ(
        almacen.Importar({fuera / "vella.ZEF", fuera / "text.txt", fuera / "bona.zef"}, p).error(),
        tx::NoEsFicheroDatos);
    // "vella" was imported before the refusal and stays, while "bona" came after the refused file
    // and was never reached.
    EXPECT_EQ(Nombres(), std::vector<std::string>{"vella"});
}

TEST_F(Almacen, ImportarPideNombreCuandoElDelFicheroNoVale) {
    fs::path fuera = tmp / "fora";
    fs::create_directories(fuera);
    TSolicitud::Nueva("XYZ34-1").Guardar(fuera / "a..b.zef");
    PreguntasGuion p;
    p.nombres = {std::string("Bo")};
    auto r = almacen.Importar({fuera / "a..b.zef"}, p);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.valor(), std::vector<std::string>{"Bo"});
    // An unusable file name leads straight to the request for a name; no overwrite question comes
    // first, and "Bo" is free.
    EXPECT_EQ(p.preguntas, std::vector<std::string>{"nombre"});
}
