// A justification printed end to end through vintara-cli and the real converter: final and
// draft PDFs read back with poppler's tools, and the T-FORMS text of the same document.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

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

// The cover's totals and each sheet's presented cost are printed from the data: read back
// from the PDF, they are the sums of the imported invoices (an investment line and another).
TEST(ImpresoTotales, PortadaIFullesAmbElCostPresentat) {
    test::CarpetaTemporal tmp;
    const fs::path home = tmp.ruta() / "espai";
    const auto cli = [&](std::vector<std::string> a) {
        a.insert(a.begin(), {"--home", home.string()});
        return test::Cli(a);
    };
    ASSERT_EQ(cli({"new", "Prova", "--from-file",
                   (test::Fixtures() / "proyectos" / "IND12-0001.xml").string()})
                  .codigo,
              0);
    const std::string cabecera = "Num. factura;NIF Proveïdor;Proveïdor;Data factura;Detall "
                                 "factura;Import base;Import imputat;Import IVA;Import imputat "
                                 "IVA;Data pagament;Pagat;% altres ajuts\n";
    const std::pair<const char*, const char*> importaciones[] = {
        {"Compra de maquinària", "F1;B17000001;Ferros;15/03/2012;Torn;1000;1000;210;210;"
                                 "02/04/2012;SI;0\nF2;00000000T;Joan;15/03/2012;Eines;500,5;"
                                 "500,5;0;0;10/04/2012;NO;0\n"},
        {"Formació del personal", "F3;B17000001;Ferros;15/03/2012;Curs;300;300;63;63;"
                                  "02/04/2012;SI;0\n"},
    };
    for (const auto& [linea, filas] : importaciones) {
        const fs::path f = tmp.ruta() / "f.csv";
        test::EscribirTodo(f, cabecera + filas);
        const auto r = cli({"import", "Prova", "P0001", linea, f.string()});
        ASSERT_EQ(r.codigo, 0) << r.err << r.out;
    }
    const fs::path pdf = tmp.ruta() / "p.pdf";
    const auto r = cli({"print", "--paper", "Prova", "--draft", "--out", pdf.string()});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const std::string text =
        test::Ejecutar({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}).out;
    const auto valores = [&](const std::string& etiqueta) {
        std::vector<std::string> v;
        const std::regex re(etiqueta + R"( \(€\)\s+([-0-9.,]+))");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
             it != std::sregex_iterator(); ++it)
            v.push_back((*it)[1]);
        return v;
    };
    // 1.710,50 of machinery (1.210 + 500,50) and 363,00 of training; the investment is the
    // machinery alone.
    EXPECT_EQ(valores("Import total presentat"), std::vector<std::string>{"2.073,50"}) << text;
    EXPECT_EQ(valores("Inversió presentada"), std::vector<std::string>{"1.710,50"});
    const std::vector<std::string> fulles = valores("Cost presentat");
    EXPECT_NE(std::find(fulles.begin(), fulles.end(), "1.710,50"), fulles.end()) << text;
    EXPECT_NE(std::find(fulles.begin(), fulles.end(), "363,00"), fulles.end());
    // The cover's total agrees with the participants' total printed above it.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Total cost presentat\s+2\.073,50)")));
}
