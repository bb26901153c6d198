// The attached report: name rules, size limit, the outside check's result files with the
// library as fallback (the tool is played by a script standing in for java), viewing,
// detaching and the removal of stale files.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Soporte.h"
#include "printing/AdjuntoMemoria.h"
#include "printing/NombreAdjunto.h"
#include "printing/OpcionMemoriaJava.h"
#include "storage/Utilidades/SistemaFalso.h"

namespace vintara {
namespace {

namespace fs = std::filesystem;

// The expected values fit one rule: the stem is the name without its last four characters, with
// accents removed and other marks dropped, and the extension runs from the last dot. So "ab.p" has
// no stem and gives ".p", "sense" has no dot and keeps only "s", and "doc.p d\f" gives the stem
// "docp" plus ".pdf".
TEST(NombreAdjunto, NombreLimpio) {
    struct Caso {
        std::string entrada, salida;
    } casos[] = {
        {"Memòria Final (2).pdf", "MemoriaFinal2.pdf"},
        {"informe.PDF", "informe.PDF"},
        {"ÀÁÄÈÉËÌÍÏÒÓÖÙÚÜ àáäèéëìíïòóöùúü.pdf", "AAAEEEIIIOOOUUUaaaeeeiiiooouuu.pdf"},
        {"Çç ñÑ âê ãõ ø-_.,;'.pdf", ".pdf"}, // other letters and punctuation are dropped
        {"a.b.c.pdf", "abc.pdf"},
        {"Mem\xf2ria.pdf", "Memoria.pdf"}, // a Latin-1 byte in the file name
        {"x.pdf", "x.pdf"},
        {"ab.p", ".p"},
        {"sense", "s"},
        {"doc.p d\\f", "docp.pdf"}, // the extension keeps letters and digits only
    };
    for (const auto& c : casos)
        EXPECT_EQ(LimpiarNombreAdjunto(c.entrada), c.salida) << c.entrada;
}

// Only the all-lower and all-upper spellings count, so ".Pdf" fails on its own. The last accepted
// path passes through its folder name, not its file name.
TEST(NombreAdjunto, PruebaDeNombrePDF) {
    EXPECT_TRUE(EsNombrePDF("/home/u/informe.pdf"));
    EXPECT_TRUE(EsNombrePDF("/home/u/INFORME.PDF"));
    EXPECT_FALSE(EsNombrePDF("/home/u/informe.Pdf"));
    EXPECT_TRUE(EsNombrePDF("/home/u/dades.pdf/informe.Pdf")); // anywhere in the path
    EXPECT_FALSE(EsNombrePDF("/home/u/informe.txt"));
}

// A name is joined to the folder only if it is a single plain component. The empty name, the dot
// names, both kinds of slash and a control character give no path at all, so callers must test the
// optional before using it.
TEST(NombreAdjunto, RutaNuncaSaleDeLaCarpeta) {
    const fs::path c = "/w/Sol·licituds/doc";
    EXPECT_EQ(RutaAdjunto(c, "x.pdf"), c / "x.pdf");
    for (const char* mala :
         {"", ".", "..", "../x.pdf", "a/b.pdf", "a\\b.pdf", "a\tb", "/etc/passwd"})
        EXPECT_FALSE(RutaAdjunto(c, mala).has_value()) << mala;
}

// Kilobytes are divided by 1024 and rounded down, then capped at 384: 393215 KB gives 383, one
// more gives 384, and 2048 MB still gives 384. The first check uses the fake system before any
// memory is set.
TEST(OpcionMemoriaJava, SegunLaMemoriaFisica) {
    TSistemaFalso s;
    EXPECT_EQ(OpcionMemoriaJava(s), "-Xmx64M");
    s.memoriaKB = 256ull * 1024;
    EXPECT_EQ(OpcionMemoriaJava(s), "-Xmx256M");
    s.memoriaKB = 384ull * 1024 - 1;
    EXPECT_EQ(OpcionMemoriaJava(s), "-Xmx383M");
    s.memoriaKB = 384ull * 1024;
    EXPECT_EQ(OpcionMemoriaJava(s), "-Xmx384M");
    s.memoriaKB = 2048ull * 1024;
    EXPECT_EQ(OpcionMemoriaJava(s), "-Xmx384M");
}

// A stand-in for java: logs its working folder and arguments, checks that P is a copy of S,
// then writes what the mode file says: "ok" (a report in T), "problema" (T.txt), "vacio"
// (an empty T) or nothing.
class AdjuntoMemoria : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "java");
        fs::create_directories(dir_ / "tmp");
        fs::create_directories(dir_ / "usuari");
        java_ = dir_ / "java-falso";
        // The positions follow the command line: $1 memory option, $2 and $3 the class path, $4
        // the class, $5 T, $6 S and $7 P. If P differs from S the script exits with 3 before
        // writing a result. The log and mode files are named through dir_ because the script runs
        // in the java folder, not here.
        test::EscribirTodo(java_, "#!/bin/sh\n"
                                  "echo \"$(pwd) $*\" > \"" +
                                      (dir_ / "registro").string() +
                                      "\"\n"
                                      "cmp -s \"$6\" \"$7\" || exit 3\n"
                                      "case \"$(cat \"" +
                                      (dir_ / "modo").string() +
                                      "\")\" in\n"
                                      "ok) echo 'PDF correcte' > \"$5\" ;;\n"
                                      "problema) echo 'malament' > \"$5.txt\" ;;\n"
                                      "vacio) : > \"$5\" ;;\n"
                                      "esac\n");
        // The script is started directly as the java program, so it needs the execute permission.
        fs::permissions(java_, fs::perms::owner_all);
        Modo("ok");
        comprobador_.java = java_.string();
        comprobador_.opcionMemoria = "-Xmx64M";
        comprobador_.carpetaJava = dir_ / "java";
        comprobador_.carpetaTemporal = dir_ / "tmp";
        // The folder is left uncreated: the first attachment has to make it together with its
        // parent, and FicherosSobrantes is first asked about it while it is missing.
        carpeta_ = dir_ / "Sol·licituds" / "doc";
    }
    // Runs after each test of the fixture while dir_ still exists, so refusals and failed starts
    // are checked for leftovers as well as successes.
    void TearDown() override {
        // P, T and T.txt never outlive the command, and nothing is made in the user's folder.
        EXPECT_EQ(test::ListarCarpeta(dir_ / "tmp"), "");
    }
    // The script reads the mode at each run, so a test may change it between two attachments. A
    // word matching no branch, such as "nada", makes it write no result.
    void Modo(const std::string& m) { test::EscribirTodo(dir_ / "modo", m); }
    fs::path Usuario(const std::string& nombre, const std::string& contenido) {
        const fs::path p = dir_ / "usuari" / nombre;
        test::EscribirTodo(p, contenido);
        return p;
    }
    // Overwriting matters because one test copies the same fixture several times. The fixture must
    // be a bare file name, as no subfolder is made for it.
    fs::path Copia(const std::string& fixture) {
        const fs::path p = dir_ / "usuari" / fixture;
        fs::copy_file(test::Fixtures() / "pdf" / fixture, p, fs::copy_options::overwrite_existing);
        return p;
    }
    // Uses the fixture's checker as it stands at the time of the call, so a test can change its
    // fields first.
    TResultadoAdjunto Adjuntar(const fs::path& s) {
        return AdjuntarMemoria(carpeta_, s, comprobador_);
    }

    test::CarpetaTemporal dir_;
    fs::path java_, carpeta_;
    TComprobadorAdjunto comprobador_;
};

TEST_F(AdjuntoMemoria, AdjuntaUnaCopiaConElNombreLimpio) {
    // The content is no real PDF: in "ok" mode the report alone decides, and the library is not
    // needed to accept it.
    const fs::path s = Usuario("Memòria Final (2).pdf", "%PDF-1.4 no cal que sigui vàlid");
    const auto r = Adjuntar(s);
    EXPECT_TRUE(r.cambiado);
    EXPECT_EQ(r.ruta, "MemoriaFinal2.pdf");
    EXPECT_EQ(r.mensaje, "Fitxer adjuntat correctament.");
    EXPECT_EQ(test::LeerTodo(carpeta_ / "MemoriaFinal2.pdf"), test::LeerTodo(s));
    EXPECT_EQ(test::ListarCarpeta(dir_ / "usuari"), "Memòria Final (2).pdf;");
    // The tool ran in the java folder with the three paths after the class.
    const std::string registro = test::LeerTodo(dir_ / "registro");
    EXPECT_EQ(registro.rfind((dir_ / "java").string() +
                                 " -Xmx64M -cp .:Quellin2.jar com/morvat/quellin/Main ",
                             0),
              0u)
        << registro;
    // S is the user's own path, blanks and accents included; only the attached copy gets the
    // cleaned name.
    EXPECT_NE(registro.find(" " + s.string() + " "), std::string::npos);

    // The same cleaned name again: refused, nothing changes.
    const auto otra = Adjuntar(Usuario("Memoria Final 2.pdf", "otra"));
    // Dropping the blanks turns "Memoria Final 2.pdf" into MemoriaFinal2.pdf, which the first file
    // already took.
    EXPECT_FALSE(otra.cambiado);
    EXPECT_EQ(otra.mensaje, "El fitxer ja existeix a la carpeta de l'aplicació.");
    EXPECT_EQ(test::LeerTodo(carpeta_ / "MemoriaFinal2.pdf"), test::LeerTodo(s));
    // Another name replaces ruta; the old file stays until the next save.
    const auto segunda = Adjuntar(Usuario("Segona.PDF", "x"));
    EXPECT_TRUE(segunda.cambiado);
    EXPECT_EQ(segunda.ruta, "Segona.PDF");
    EXPECT_EQ(test::ListarCarpeta(carpeta_), "MemoriaFinal2.pdf;Segona.PDF;");
}

TEST_F(AdjuntoMemoria, RechazosAntesDeLaComprobacion) {
    struct Caso {
        fs::path fichero;
        const char* mensaje;
    } casos[] = {
        {Usuario("informe.Pdf", "x"), "El fitxer que desitja adjuntar no és un fitxer PDF."},
        {Usuario("informe.txt", "x"), "El fitxer que desitja adjuntar no és un fitxer PDF."},
        {dir_ / "usuari" / "no_existeix.pdf",
         "El nom del fitxer conté caràcters especials, reanomeneu el nom del fitxer que no "
         "contingui ni caràcters especials ni accents."},
    };
    // The first two files exist and fail on the name alone. The third has a good name but does not
    // exist, and gets the message about special characters.
    for (const auto& c : casos) {
        const auto r = Adjuntar(c.fichero);
        EXPECT_FALSE(r.cambiado);
        EXPECT_EQ(r.mensaje, c.mensaje) << c.fichero;
    }
    EXPECT_FALSE(fs::exists(dir_ / "registro")); // the tool never ran
    EXPECT_EQ(test::ListarCarpeta(carpeta_), "");
}

TEST_F(AdjuntoMemoria, LimiteDeTamano) {
    const auto crear = [&](const std::string& nombre, std::uintmax_t tamano) {
        const fs::path p = dir_ / "usuari" / nombre;
        // resize_file needs an existing file, so an empty one is made first and then stretched to
        // the size without writing its content here.
        std::ofstream(p).close();
        fs::resize_file(p, tamano);
        return p;
    };
    // The limit is inclusive: 15 * 1024 * 1024 = 15728640 bytes pass, and one byte more is
    // refused.
    const auto grande = Adjuntar(crear("gran.pdf", 15728641));
    EXPECT_FALSE(grande.cambiado);
    EXPECT_EQ(grande.mensaje, "El fitxer adjuntat és més gran de 15 Mb.");
    const auto justo = Adjuntar(crear("just.pdf", 15728640));
    EXPECT_TRUE(justo.cambiado);
    EXPECT_EQ(fs::file_size(carpeta_ / "just.pdf"), 15728640u);
}

TEST_F(AdjuntoMemoria, ResultadoDeLaHerramientaYBibliotecaDeReserva) {
    struct Caso {
        const char* modo;
        const char* fichero;
        bool adjunta;
    } casos[] = {
        {"ok", "xref_stream.pdf", true},          // the tool's word is enough
        {"nada", "xref_stream.pdf", true},        // no result at all: passes unchecked
        {"problema", "clasico.pdf", true},        // a problem, but the library loads it
        {"vacio", "clasico.pdf", true},           // an empty report counts as a problem
        {"problema", "xref_stream.pdf", false},   // problem and the library refuses it
        {"vacio", "firmas_repetidas.pdf", false}, //
    };
    for (const auto& c : casos) {
        Modo(c.modo);
        // Several cases attach the same fixture. Without emptying the folder, the second would be
        // refused as already existing instead of testing the tool's result.
        fs::remove_all(carpeta_);
        const auto r = Adjuntar(Copia(c.fichero));
        EXPECT_EQ(r.cambiado, c.adjunta) << c.modo << " " << c.fichero;
        EXPECT_EQ(r.mensaje, c.adjunta ? "Fitxer adjuntat correctament."
                                       : "El fitxer PDF seleccionat no és vàlid")
            << c.modo << " " << c.fichero;
        // The copy is looked up under its cleaned name: xref_stream.pdf is stored as
        // xrefstream.pdf.
        EXPECT_EQ(fs::exists(carpeta_ / LimpiarNombreAdjunto(c.fichero)), c.adjunta);
    }
}

TEST_F(AdjuntoMemoria, JavaQueNoArrancaEsUnError) {
    // An empty program and a path that does not exist must end alike. The library would load
    // clasico.pdf, but it is no fallback here: a tool that cannot start is an error, unlike one
    // that runs and leaves no result.
    for (const auto& java : {std::string(""), (dir_ / "no-hi-es").string()}) {
        comprobador_.java = java;
        const auto r = Adjuntar(Copia("clasico.pdf"));
        EXPECT_FALSE(r.cambiado);
        EXPECT_EQ(r.tipo, TipoMensajeAdjunto::Error);
        EXPECT_EQ(r.mensaje, "Error ejecutando comando.");
    }
    EXPECT_EQ(test::ListarCarpeta(carpeta_), "");
}

TEST_F(AdjuntoMemoria, VerYDesadjuntar) {
    ASSERT_TRUE(Adjuntar(Usuario("a.pdf", "x")).cambiado);
    EXPECT_EQ(AdjuntoParaVer(carpeta_, "a.pdf"), carpeta_ / "a.pdf");
    EXPECT_FALSE(AdjuntoParaVer(carpeta_, "").has_value());
    EXPECT_FALSE(AdjuntoParaVer(carpeta_, "b.pdf").has_value());
    // This path leads back to the attached file itself, yet it is refused because the name holds a
    // separator.
    EXPECT_FALSE(AdjuntoParaVer(carpeta_, "../doc/a.pdf").has_value());

    std::string preguntado;
    // The question is copied into a string so that it can be compared after the call returns.
    auto no = DesadjuntarMemoria(carpeta_, "a.pdf", [&](std::string_view p) {
        preguntado = p;
        return false;
    });
    EXPECT_EQ(preguntado, "Desitja esborrar l'arxiu adjunt?");
    EXPECT_FALSE(no.cambiado);
    // Declining is not an error: nothing changes and there is no message to show.
    EXPECT_EQ(no.mensaje, "");
    auto si = DesadjuntarMemoria(carpeta_, "a.pdf", [](std::string_view) { return true; });
    EXPECT_TRUE(si.cambiado);
    // Detaching only empties ruta; the file stays on disk until the leftovers are removed.
    EXPECT_EQ(si.ruta, "");
    EXPECT_EQ(si.mensaje, "Fitxer esborrat correctament.");
    EXPECT_TRUE(fs::exists(carpeta_ / "a.pdf")); // the next save or close removes it
    // For a missing file the question must not be asked at all, so the callback itself fails the
    // test.
    auto falta = DesadjuntarMemoria(carpeta_, "b.pdf", [](std::string_view) {
        ADD_FAILURE();
        return true;
    });
    EXPECT_FALSE(falta.cambiado);
    EXPECT_EQ(falta.mensaje, "El fitxer no es troba al directori.");
}

TEST_F(AdjuntoMemoria, FicherosSobrantes) {
    EXPECT_TRUE(FicherosSobrantes(carpeta_, "a.pdf").empty()); // no folder yet
    fs::create_directories(carpeta_ / "subcarpeta");
    for (const char* n : {"a.pdf", "b.pdf", "A.pdf"})
        test::EscribirTodo(carpeta_ / n, "x");
    // The order is by byte value, capitals first, and A.pdf counts as a different file from a.pdf.
    // The subfolder is listed too, although the removal below leaves it in place.
    EXPECT_EQ(FicherosSobrantes(carpeta_, "a.pdf"),
              (std::vector<std::string>{"A.pdf", "b.pdf", "subcarpeta"}));
    BorrarFicherosSobrantes(carpeta_, "a.pdf");
    EXPECT_EQ(test::ListarCarpeta(carpeta_), "a.pdf;subcarpeta;");
    // An empty name keeps no file, which is the state after a detachment.
    BorrarFicherosSobrantes(carpeta_, "");
    EXPECT_EQ(test::ListarCarpeta(carpeta_), "subcarpeta;");
}

// On a full disk the message names the cause, and no partial copy stays in the folder. The
// folder is a tiny tmpfs of a private mount namespace, in a child process.
TEST_F(AdjuntoMemoria, DiscPleDiuLaCausa) {
    const fs::path s = Usuario("gran.pdf", "%PDF-1.4\n" + std::string(256 * 1024, 'x'));
    fs::create_directories(carpeta_);
    const fs::path resultat = dir_ / "resultat";
    const pid_t fill = ::fork();
    if (fill == 0) {
        const bool espai =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", carpeta_.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
        if (!espai)
            ::_exit(77);
        const auto r = Adjuntar(s);
        test::EscribirTodo(resultat, r.mensaje + "\n" + (r.cambiado ? "canviat" : "igual") + "\n" +
                                         test::ListarCarpeta(carpeta_));
        ::_exit(0);
    }
    int estat = 0;
    ::waitpid(fill, &estat, 0);
    ASSERT_TRUE(WIFEXITED(estat));
    if (WEXITSTATUS(estat) == 77)
        GTEST_SKIP() << "no es pot muntar un tmpfs privat";
    EXPECT_EQ(test::LeerTodo(resultat),
              "No s'ha pogut afegir el fitxer. Causa: el disc és ple (no hi queda espai lliure)."
              "\nigual\n");
}

} // namespace
} // namespace vintara
