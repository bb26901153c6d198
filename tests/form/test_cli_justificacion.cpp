/*
 * Drives the new and send-form commands on a temporary home folder and compares exit code, output
 * and files on disk. A document is created from a project file, opened through the model to prove
 * it is readable, and then turned into the submission XML; the refusals must leave an existing
 * document as it was, or no document at all.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "form/Justificacion.h"

using namespace vintara;

namespace {
std::string Proyecto(const std::string& n) {
    return (test::Fixtures() / "proyectos" / n).string();
}
} // namespace

TEST(CliJustificacion, NuevaYFormularioDeEnvio) {
    test::CarpetaTemporal home;
    const std::string h = home.ruta().string();
    auto r = test::Cli({"--home", h, "new", "Prova 1", "--from-file", Proyecto("IND12-0001.xml")});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto doc = home.ruta() / "Sol·licituds" / "Prova 1.zef";
    ASSERT_TRUE(std::filesystem::exists(doc));
    TJustificacion j = TJustificacion::Abrir("Prova 1", doc, false);
    EXPECT_TRUE(j.SinCambios());

    auto e = test::Cli({"--home", h, "send-form", "Prova 1"});
    ASSERT_EQ(e.codigo, 0) << e.err;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(e.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><projectes><projecte>"
                          "<codiproj>IND12-0001</codiproj>",
                          0),
              0u);
    // The printed XML ends in a newline that the file does not have.
    EXPECT_EQ(test::LeerTodo(home.ruta() / "xml_envio.xml") + "\n", e.out);

    // The same name again is refused and the document stays as it was.
    const std::string antes = test::LeerTodo(doc);
    // A different project is used, so an overwrite would show in the bytes compared below.
    auto d = test::Cli({"--home", h, "new", "Prova 1", "--from-file", Proyecto("INT12-0002.xml")});
    EXPECT_NE(d.codigo, 0);
    EXPECT_NE(d.err.find("Existeix una sol·licitud amb aquest nom."), std::string::npos);
    EXPECT_EQ(test::LeerTodo(doc), antes);
}

TEST(CliJustificacion, DadesIncorrectesNoDeixenDocument) {
    test::CarpetaTemporal home;
    const std::string h = home.ruta().string();
    for (const char* f :
         {"unitats_no_enteres.xml", "trencat.xml", "sense_projecte.xml", "no_hi_es.xml"}) {
        // The same name serves for every bad file: a document left by one would be caught before
        // the next is tried.
        auto r = test::Cli({"--home", h, "new", "X", "--from-file", Proyecto(f)});
        EXPECT_NE(r.codigo, 0) << f;
        EXPECT_FALSE(r.err.empty()) << f;
        EXPECT_FALSE(std::filesystem::exists(home.ruta() / "Sol·licituds" / "X.zef")) << f;
    }
    // A name that climbs out of the documents folder is refused even though the project file is
    // good.
    EXPECT_NE(test::Cli({"--home", h, "new", "../fora", "--from-file", Proyecto("IND12-0001.xml")})
                  .codigo,
              0);
    EXPECT_NE(test::Cli({"--home", h, "send-form", "inexistent"}).codigo, 0);
}
