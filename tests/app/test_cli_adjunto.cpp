// vintara-cli attach / detach: the report is recorded in the document's campo "ruta", and
// saving leaves only the attached file in the document's attachment folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "Soporte.h"
#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Runs the attach and detach commands against a temporary workspace and checks exit codes,
// messages and what is left on disk. SetUp saves one fresh document there, Fichero prepares input
// files outside the document's folder, and Cli points the command at that workspace with --home.
// Ruta loads the document again on each call, so the tests see what the command saved and not a
// stale copy. The attachment folder sits beside the document under its name without the extension:
// doc.zef goes with doc.
class CliAdjunto : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "Sol·licituds");
        fs::create_directories(dir_ / "fitxers");
        TSolicitud::Nueva("AB12-1").Guardar(Documento());
    }
    fs::path Documento() const { return dir_ / "Sol·licituds" / "doc.zef"; }
    fs::path Carpeta() const { return dir_ / "Sol·licituds" / "doc"; }
    std::string Ruta() const { return TSolicitud::Cargar(Documento()).Campo("ruta"); }
    // Copies a fixture under a name of the test's choosing, so name and content can vary
    // separately. Overwriting is needed because one test asks for informe.pdf twice with different
    // fixtures, and copy_file would otherwise fail on the existing file.
    fs::path Fichero(const std::string& fixture, const std::string& nombre) {
        const fs::path p = dir_ / "fitxers" / nombre;
        fs::copy_file(test::Fixtures() / "pdf" / fixture, p, fs::copy_options::overwrite_existing);
        return p;
    }
    test::SalidaProceso Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", dir_.ruta().string()});
        return test::Cli(args);
    }
    test::CarpetaTemporal dir_;
};

TEST_F(CliAdjunto, AdjuntarReemplazarYDesadjuntar) {
    auto r = Cli({"attach", "doc", Fichero("clasico.pdf", "informe.pdf").string()});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "Fitxer adjuntat correctament.\ninforme.pdf\n");
    EXPECT_EQ(Ruta(), "informe.pdf");
    EXPECT_EQ(test::ListarCarpeta(Carpeta()), "informe.pdf;");

    // Same name, other content: the clash is judged by the name, and the command gives up with 1
    // instead of overwriting.
    r = Cli({"attach", "doc", Fichero("reales/cairo.pdf", "informe.pdf").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "El fitxer ja existeix a la carpeta de l'aplicació.\n");

    // The stored name is a reduced form of the given one: the accent, the spaces and the brackets
    // go, so "Memòria Final (2).pdf" becomes MemoriaFinal2.pdf in both the field and the folder.
    r = Cli({"attach", "doc", Fichero("reales/cairo.pdf", "Memòria Final (2).pdf").string()});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(Ruta(), "MemoriaFinal2.pdf");
    // The save removed the report that is no longer attached.
    EXPECT_EQ(test::ListarCarpeta(Carpeta()), "MemoriaFinal2.pdf;");

    // The bytes are those of the PDF accepted above, so it is the .txt name that gets the file
    // refused.
    r = Cli({"attach", "doc", Fichero("clasico.pdf", "informe.txt").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "El fitxer que desitja adjuntar no és un fitxer PDF.\n");
    EXPECT_EQ(Ruta(), "MemoriaFinal2.pdf");

    r = Cli({"detach", "doc"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "Fitxer esborrat correctament.\n");
    EXPECT_EQ(Ruta(), "");
    EXPECT_EQ(test::ListarCarpeta(Carpeta()), "");

    // With nothing attached, detach is an error and not a silent success.
    r = Cli({"detach", "doc"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "El fitxer no es troba al directori.\n");
}

TEST_F(CliAdjunto, DocumentoPresentadoOInexistente) {
    TSolicitud doc = TSolicitud::Cargar(Documento());
    doc.PonerCabecera("estado", EstadoPresentada);
    doc.Guardar(Documento());
    // Taken after the state is saved, so the comparison below covers the two commands alone.
    const std::string antes = test::LeerTodo(Documento());
    auto r = Cli({"attach", "doc", Fichero("clasico.pdf", "informe.pdf").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_FALSE(fs::exists(Carpeta() / "informe.pdf"));
    EXPECT_EQ(Cli({"detach", "doc"}).codigo, 1);
    EXPECT_EQ(test::LeerTodo(Documento()), antes);

    r = Cli({"attach", "cap", Fichero("clasico.pdf", "informe.pdf").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "No existeix la sol·licitud cap.\n");
    EXPECT_EQ(Cli({"attach", "../doc", Fichero("clasico.pdf", "x.pdf").string()}).codigo, 1);
    // A missing argument is a usage error, 2, unlike the refusals above, which give 1.
    EXPECT_EQ(Cli({"attach", "doc"}).codigo, 2);
}

// Another writer holding the document stops both commands before they read it (4); a
// document presented by hand is as presented. The file stays as it was.
TEST_F(CliAdjunto, DocumentoBloqueadoOPresentadoAMano) {
    ASSERT_EQ(Cli({"attach", "doc", Fichero("clasico.pdf", "informe.pdf").string()}).codigo, 0);
    const std::string antes = test::LeerTodo(Documento());
    {
        // The inner block ends the life of otro before the document is loaded and saved again
        // below.
        const TBloqueo otro = TBloqueo::Tomar(Documento(), "La sol·licitud doc");
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"attach", "doc",
                                       Fichero("clasico.pdf", "altre.pdf").string()},
              {"detach", "doc"}}) {
            const auto r = Cli(args);
            EXPECT_EQ(r.codigo, 4) << args[0] << ": " << r.err;
            EXPECT_NE(r.err.find("La sol·licitud doc no es pot modificar"), std::string::npos)
                << r.err;
        }
    }
    EXPECT_EQ(test::LeerTodo(Documento()), antes);

    TSolicitud doc = TSolicitud::Cargar(Documento());
    doc.PonerCabecera("estado", EstadoPresentadaM);
    doc.Guardar(Documento());
    const std::string presentada = test::LeerTodo(Documento());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"attach", "doc", Fichero("clasico.pdf", "altre.pdf").string()},
          {"detach", "doc"}}) {
        const auto r = Cli(args);
        EXPECT_EQ(r.codigo, 1) << args[0];
        EXPECT_EQ(r.err, "La sol·licitud està presentada; cal editar-la abans de canviar l'arxiu "
                         "adjunt.\n");
    }
    EXPECT_EQ(test::LeerTodo(Documento()), presentada);
    // The first attachment is still in place: neither altre.pdf nor the detach got through.
    EXPECT_EQ(Ruta(), "informe.pdf");
    EXPECT_EQ(test::ListarCarpeta(Carpeta()), "informe.pdf;");
}

} // namespace
