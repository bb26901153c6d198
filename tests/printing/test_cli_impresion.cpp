// vintara-cli tforms and print: arguments, the T-FORMS layout of a real document, failures.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "storage/Documento.h"

using namespace vintara;

namespace {

// Each test starts from a temporary home in which SetUp has created the document Prova from a
// sample XML, through the same command line that the tests use.
class CliImpresion : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = (tmp_.ruta() / "espai").string();
        const auto r = test::Cli({"--home", home_, "new", "Prova", "--from-file",
                                  (test::Fixtures() / "proyectos" / "INT12-0002.xml").string()});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // home without Prova.
        ASSERT_EQ(r.codigo, 0) << r.err;
    }
    test::CarpetaTemporal tmp_;
    std::string home_;
};

// The size check comes first because the subtraction is unsigned: with a text of 3 bytes and an
// ending of 5 it would wrap round to a huge position and compare would throw.
bool Acaba(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

} // namespace

TEST_F(CliImpresion, TFormsDefinitiuIEsborrany) {
    const auto r =
        test::Cli({"--home", home_, "tforms", "--paper", "Prova", "--code", "0000000042"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const std::string& t = r.out;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with".
    EXPECT_EQ(t.rfind("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<tforms>\r\n\r\n"
                      "<tform>",
                      0),
              0u);
    EXPECT_TRUE(Acaba(t, "</tform>\r\n<procedure></procedure>\r\n<workflow>\r\n</workflow>\r\n"
                         "<instance>\r\n</instance>\r\n<attachments>\r\n</attachments>\r\n"
                         "<security>\r\n <signatures>\r\n </signatures>\r\n</security>\r\n"
                         "</tforms>\r\n"));
    EXPECT_NE(t.find("VNT 0000000042"), std::string::npos);
    // The output is compared as raw bytes. A hex escape goes on for as long as hex digits follow,
    // so a text changed to have one there needs its literal split in two.
    EXPECT_NE(t.find("SOL\xB7LICITUD DE JUSTIFICACI\xD3"), std::string::npos); // Windows-1252
    // The document's own XML travels inside the page as escaped text, hence the entities in place
    // of angle brackets.
    EXPECT_NE(t.find("&lt;codiproj&gt;INT12-0002"), std::string::npos);

    // The draft is asked for without a code, so no "VNT " may appear, and its style sheet hides
    // the print button.
    const auto b = test::Cli({"--home", home_, "tforms", "--draft", "--paper", "Prova"});
    ASSERT_EQ(b.codigo, 0) << b.err;
    EXPECT_EQ(b.out.find("VNT "), std::string::npos);
    EXPECT_NE(b.out.find(".buttonimprimir{display:none;"), std::string::npos);

    // The electronic submission mode takes the "_telem" templates.
    EXPECT_NE(t.find("<name>VNTA12_formulari_pag1_3</name>"), std::string::npos);
    const auto e = test::Cli({"--home", home_, "tforms", "--telematic", "Prova"});
    ASSERT_EQ(e.codigo, 0) << e.err;
    EXPECT_NE(e.out.find("<name>VNTA12_formulari_pag1_3_telem</name>"), std::string::npos);
    EXPECT_NE(e.out.find("Presentaci\xF3 telem\xE0tica"), std::string::npos);
}

TEST_F(CliImpresion, ArgumentsIDocumentsQueNoHiSon) {
    // Prova exists, so these lists can fail only for their arguments: a missing mode or name, an
    // option without its value, two names, or an option that belongs to the other command.
    for (const std::vector<std::string>& a :
         std::vector<std::vector<std::string>>{{"tforms"},
                                               {"tforms", "--paper", "Prova", "--code"},
                                               {"tforms", "--paper", "Prova", "Altra"},
                                               {"tforms", "--paper", "Prova", "--out", "x"},
                                               {"print"},
                                               {"print", "--paper", "Prova", "--out"},
                                               {"print", "--paper", "Prova", "--code", "1"}}) {
        std::vector<std::string> v{"--home", home_};
        v.insert(v.end(), a.begin(), a.end());
        const auto r = test::Cli(v);
        EXPECT_NE(r.codigo, 0) << a[0];
        EXPECT_NE(r.err.find("Ús: vintara-cli"), std::string::npos) << r.err;
    }
    // Here the arguments are well formed and only the name is unknown, which gives its own message
    // and not the usage text.
    for (const char* c : {"tforms", "print"}) {
        const auto r = test::Cli({"--home", home_, c, "NoHiEs"});
        EXPECT_NE(r.codigo, 0);
        EXPECT_NE(r.err.find("No existeix la sol·licitud NoHiEs."), std::string::npos) << r.err;
    }
}

// The T-FORMS text goes out as it is made; a print that cannot be made (its attached report
// gone) fails before anything has gone out.
TEST_F(CliImpresion, TFormsSinMemoriaNoEscriuRes) {
    const auto a = test::Cli(
        {"--home", home_, "attach", "Prova", (test::Fixtures() / "pdf" / "clasico.pdf").string()});
    ASSERT_EQ(a.codigo, 0) << a.err;
    // This first print succeeds and carries the attachment, so the failure further down can come
    // only from the folder removed in between.
    const auto amb = test::Cli({"--home", home_, "tforms", "--paper", "Prova"});
    EXPECT_EQ(amb.codigo, 0) << amb.err;
    EXPECT_NE(amb.out.find("<name>clasico.pdf</name>"), std::string::npos);
    // Only the folder with the attachments goes. The document itself is Prova.zef, beside that
    // folder, and can still be loaded.
    std::filesystem::remove_all(std::filesystem::path(home_) / "Sol·licituds" / "Prova");
    const auto r = test::Cli({"--home", home_, "tforms", "--paper", "Prova"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("No s'ha pogut construir l'imprès"), std::string::npos) << r.err;
}

// A document presented by hand prints as such (the template's picture where the drawn barcode
// goes), but for its draft, which is the draft of any document.
TEST_F(CliImpresion, PresentadaAManoSinCodigoDeBarras) {
    const auto fichero = std::filesystem::path(home_) / "Sol·licituds" / "Prova.zef";
    std::string esborrany;
    // The flag beside each state says whether the drawn barcode is expected in the final print.
    for (auto [estado, barras] : {std::pair{EstadoPresentada, true}, {EstadoPresentadaM, false}}) {
        // The state is changed in the file on disk, since that is where the command run below
        // reads it from.
        TSolicitud doc = TSolicitud::Cargar(fichero);
        doc.PonerCabecera("estado", std::string(estado));
        doc.Guardar(fichero);
        const auto r =
            test::Cli({"--home", home_, "tforms", "--paper", "Prova", "--code", "0000000042"});
        ASSERT_EQ(r.codigo, 0) << r.err;
        const bool dibujado =
            r.out.find("<name>codigobarras.jpg</name>\n<content>/9j/") != std::string::npos;
        EXPECT_EQ(dibujado, barras) << estado;
        // The code as text is printed in both states; only the picture differs.
        EXPECT_NE(r.out.find("VNT 0000000042"), std::string::npos) << estado;
        const auto b = test::Cli({"--home", home_, "tforms", "--draft", "--paper", "Prova"});
        ASSERT_EQ(b.codigo, 0) << b.err;
        // The first round keeps its draft and the second must match it byte for byte, so the state
        // cannot leak into a draft.
        if (esborrany.empty())
            esborrany = b.out;
        else
            EXPECT_EQ(b.out, esborrany);
    }
}
