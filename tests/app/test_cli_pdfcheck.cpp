// vintara-cli pdfcheck FILE: the verdict of the PDF library, as a script sees it.
#include <gtest/gtest.h>

#include "Soporte.h"

using namespace vintara;
using test::Cli;

// Runs pdfcheck on PDF fixtures and on paths that hold no PDF, and expects the verdict on standard
// output for good and bad files alike. Code 0 goes with valid, 1 with a refusal, and 2 with a
// wrong number of arguments.
TEST(CliPdfcheck, ValidoOMensajeDeLaBiblioteca) {
    const auto pdf = test::Fixtures() / "pdf";
    auto r = Cli({"pdfcheck", (pdf / "clasico.pdf").string()});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.out, "valid\n");

    r = Cli({"pdfcheck", (pdf / "xref_stream.pdf").string()});
    EXPECT_EQ(r.codigo, 1);
    // The message gives the position where xref was expected, so editing the fixture can shift the
    // 194.
    EXPECT_EQ(r.out, "Error en desplazamiento: 194. Se esperaba un \"xref\".\n");

    r = Cli({"pdfcheck", (pdf / "firmas_repetidas.pdf").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out, "El nombre de firma ya existe.\n");
}

TEST(CliPdfcheck, FicherosQueNoSonPdfNoRompenNada) {
    test::CarpetaTemporal dir;
    auto r = Cli({"pdfcheck", (dir / "no_existe.pdf").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out, "No se puede abrir el fichero: " + (dir / "no_existe.pdf").string() + "\n");
    r = Cli({"pdfcheck", dir.ruta().string()});
    // For a folder only the code is fixed; the text is left open.
    EXPECT_EQ(r.codigo, 1);
    test::EscribirTodo(dir / "vacio.pdf", "");
    r = Cli({"pdfcheck", (dir / "vacio.pdf").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out, "Fin de fichero alcanzado.\n");
    EXPECT_EQ(test::LeerTodo(dir / "vacio.pdf"), "");
}

TEST(CliPdfcheck, Uso) {
    EXPECT_EQ(Cli({"pdfcheck"}).codigo, 2);
    EXPECT_EQ(Cli({"pdfcheck", "a.pdf", "b.pdf"}).codigo, 2);
}
