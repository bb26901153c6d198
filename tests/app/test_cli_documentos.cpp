// vintara-cli list / duplicate / rename / delete / export-doc / import-doc: the panel's
// operations from a script, with a document's side files going with it and a pending
// submission never given up without --force.
#include <gtest/gtest.h>

#include "ProcesoCli.h"
#include "Soporte.h"
#include "server/DiarioPresentacion.h"
#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

class CliDocumentos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Cli({"new", "A", "--from-file",
                       (test::Fixtures() / "proyectos" / "IND12-0001.xml").string()})
                      .codigo,
                  0);
        GuardarDiario(Doc("A"), {"8888", "", IdentidadEnFichero(Doc("A"))});
    }
    fs::path Doc(const std::string& n) const { return dir_ / "ws" / "Sol·licituds" / (n + ".zef"); }
    test::SalidaProceso Cli(std::vector<std::string> a) {
        a.insert(a.begin(), {"--home", (dir_ / "ws").string()});
        return test::Cli(a);
    }
    std::string Pendiente(const std::string& n) {
        const auto l = Cli({"list"});
        for (std::size_t p = 0; (p = l.out.find(n + "\t", p)) != std::string::npos; ++p)
            if (p == 0 || l.out[p - 1] == '\n')
                return l.out.substr(l.out.rfind('\t', l.out.find('\n', p)) + 1,
                                    l.out.find('\n', p) - l.out.rfind('\t', l.out.find('\n', p)) -
                                        1);
        return "no hi és";
    }
    test::CarpetaTemporal dir_;
};

} // namespace

TEST_F(CliDocumentos, CadaOrdreTractaElDocumentComUnaUnitat) {
    EXPECT_EQ(Pendiente("A"), "8888");
    auto r = Cli({"duplicate", "A"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "Copia de A\n");
    EXPECT_EQ(Pendiente("Copia de A"), "-");

    r = Cli({"rename", "A", "B"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(Pendiente("B"), "8888");
    EXPECT_EQ(Pendiente("A"), "no hi és");
    EXPECT_FALSE(fs::exists(FicheroDiario(Doc("A"))));
    EXPECT_EQ(Cli({"rename", "B", "Copia de A"}).codigo, 1); // taken

    // Exported and imported back under another name: the pending code comes along.
    const fs::path fora = dir_ / "fora";
    fs::create_directories(fora);
    ASSERT_EQ(Cli({"export-doc", "B", fora.string()}).codigo, 0);
    EXPECT_TRUE(fs::exists(fora / "B.ZEF") && fs::exists(FicheroDiario(fora / "B.ZEF")));
    EXPECT_EQ(Cli({"export-doc", "B", fora.string()}).codigo, 1); // exists, no --force
    EXPECT_EQ(Cli({"export-doc", "B", fora.string(), "--force"}).codigo, 0);
    r = Cli({"import-doc", (fora / "B.ZEF").string()});
    EXPECT_EQ(r.codigo, 1); // B exists
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    r = Cli({"import-doc", (fora / "B.ZEF").string(), "--name", "C"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "C\n");
    EXPECT_EQ(Pendiente("C"), "8888");

    // Imported over itself with --force: the journal that comes replaces the one there.
    r = Cli({"import-doc", (fora / "B.ZEF").string(), "--force"});
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(Pendiente("B"), "8888");
    // Deleting a pending submission needs --force and says why.
    r = Cli({"delete", "B"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.err.find("té una presentació pendent amb el codi 8888"), std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::exists(Doc("B")));
    ASSERT_EQ(Cli({"delete", "B", "--force"}).codigo, 0);
    EXPECT_FALSE(fs::exists(Doc("B")) || fs::exists(FicheroDiario(Doc("B"))));

    // A new document under the old name inherits nothing.
    ASSERT_EQ(Cli({"new", "B", "--from-file",
                   (test::Fixtures() / "proyectos" / "IND12-0001.xml").string()})
                  .codigo,
              0);
    EXPECT_EQ(Pendiente("B"), "-");
    EXPECT_EQ(Cli({"delete", "no-hi-es"}).codigo, 1);
}

// Every writer holds the document's lock: a command that finds it held exits 4 naming the
// holder, and changes nothing.
TEST_F(CliDocumentos, UnDocumentObertEsRefusaAmbElCodi4) {
    const std::string abans = test::LeerTodo(Doc("A"));
    const TBloqueo obert = TBloqueo::Tomar(Doc("A"), "La sol·licitud A");
    const fs::path csv = dir_ / "f.csv";
    test::EscribirTodo(csv, "Num. factura;NIF Proveïdor\nF1;B17000003\n");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"rename", "A", "Z"},
                                                 {"delete", "A", "--force"},
                                                 {"import", "A", "1", "1", csv.string()}}) {
        SCOPED_TRACE(args[0]);
        const auto r = Cli(args);
        EXPECT_EQ(r.codigo, 4) << r.err;
        EXPECT_NE(r.err.find("està obert a "), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::LeerTodo(Doc("A")), abans);
}
