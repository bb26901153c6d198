// A justification printed end to end through vintara-cli and the real converter: final and
// draft PDFs read back with poppler's tools, and the T-FORMS text of the same document.
#include <gtest/gtest.h>

#include "Soporte.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

class Impreso : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = tmp_.ruta() / "espai";
        const auto r = Cli({"--home", home_.string(), "new", "Prova", "--from-file",
                            (test::Fixtures() / "proyectos" / "INT12-0002.xml").string()});
        ASSERT_EQ(r.codigo, 0) << r.err;
    }
    test::SalidaProceso Cli(std::vector<std::string> a) { return test::Cli(a); }
    std::string Texto(const fs::path& pdf) {
        return test::Ejecutar({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}).out;
    }
    int Paginas(const fs::path& pdf) {
        const auto info = test::Ejecutar({"/usr/bin/pdfinfo", pdf.string()}).out;
        const auto p = info.find("Pages:");
        return p == std::string::npos ? -1 : std::stoi(info.substr(p + 6));
    }

    test::CarpetaTemporal tmp_;
    fs::path home_;
};

} // namespace

TEST_F(Impreso, DefinitivoIEsborrany) {
    const auto t = Cli({"--home", home_.string(), "tforms", "--paper", "Prova"});
    ASSERT_EQ(t.codigo, 0) << t.err;
    std::size_t paginas = 0;
    for (auto p = t.out.find("<tform>"); p != std::string::npos; p = t.out.find("<tform>", p + 1))
        ++paginas;
    ASSERT_GT(paginas, 3u);

    const auto r = Cli({"--home", home_.string(), "print", "--paper", "Prova"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const fs::path pdf = home_ / "PDF" / "Prova.pdf";
    EXPECT_EQ(r.out, pdf.string() + "\n");
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GE(Paginas(pdf), static_cast<int>(paginas));
    const std::string text = Texto(pdf);
    EXPECT_NE(text.find("SOL·LICITUD DE JUSTIFICACIÓ DE L'AJUT"), std::string::npos);
    EXPECT_NE(text.find("Components Girona, S.A."), std::string::npos);
    EXPECT_NE(text.find("DETALL DE LES DESPESES PRESENTADES"), std::string::npos);
    EXPECT_NE(text.find("27.000,00"), std::string::npos);
    EXPECT_NE(text.find("Fons Europeu de Desenvolupament Regional"), std::string::npos);
    EXPECT_EQ(text.find("ESBORRANY"), std::string::npos);
    // The job left nothing behind in the converter's folders.
    EXPECT_EQ(test::ListarCarpeta(home_ / "java" / "temporals"), "");

    const auto b = Cli({"--home", home_.string(), "print", "--paper", "Prova", "--draft", "--out",
                        (tmp_.ruta() / "esborrany.pdf").string()});
    ASSERT_EQ(b.codigo, 0) << b.err;
    const std::string tb = Texto(tmp_.ruta() / "esborrany.pdf");
    EXPECT_NE(tb.find("ESBORRANY"), std::string::npos);
    EXPECT_EQ(tb.find("Document definitiu per presentar"), std::string::npos);
}

// An output that cannot be created (its folder is a file) stops with the message that names
// the document; nothing is left in the converter's folder.
TEST_F(Impreso, SortidaQueNoEsPotCrear) {
    test::EscribirTodo(tmp_.ruta() / "fitxer", "x");
    const auto s = Cli({"--home", home_.string(), "print", "--paper", "Prova", "--out",
                        (tmp_.ruta() / "fitxer" / "x.pdf").string()});
    EXPECT_NE(s.codigo, 0);
    EXPECT_NE(s.err.find("No s'ha pogut crear el Formulari.\rComprove que l'arxiu\r'Prova.pdf'\r"
                         "no estiga sent utilitzat."),
              std::string::npos)
        << s.err;
    EXPECT_EQ(test::ListarCarpeta(home_ / "java" / "temporals"), "");
}
