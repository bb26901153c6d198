/*
 * Runs the command line on documents in a temporary home and checks the exit code, the output and
 * the file left behind. Each test creates its document with the new command from a project fixture
 * and, where needed, changes it through the model classes before the command under test reads it
 * from disk. The exit codes tell the outcomes apart: 0 for success, 1 for a refusal or an unusable
 * document, 2 for a missing argument, 3 for a document with errors.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "form/Justificacion.h"

using namespace vintara;

namespace {

std::string Proyecto(const std::string& n) {
    return (test::Fixtures() / "proyectos" / n).string();
}

// Uses EXPECT because a fatal ASSERT needs a void function: a failed creation is reported with its
// error output, and the path is returned all the same.
std::filesystem::path Crear(const test::CarpetaTemporal& home, const std::string& nom,
                            const std::string& fixture) {
    auto r =
        test::Cli({"--home", home.ruta().string(), "new", nom, "--from-file", Proyecto(fixture)});
    EXPECT_EQ(r.codigo, 0) << r.err;
    return home.ruta() / "Sol·licituds" / (nom + ".zef");
}

} // namespace

TEST(CliValidacion, LlistaElsErrorsSenseCanviarElFitxer) {
    test::CarpetaTemporal home;
    const std::string h = home.ruta().string();
    const auto doc = Crear(home, "Coop", "COOP12-0004.xml");
    const std::string abans = test::LeerTodo(doc);

    auto r = test::Cli({"--home", h, "validate", "Coop"});
    EXPECT_EQ(r.codigo, 3) << r.err;
    // Compared byte for byte, so the order counts too. The line about participant C0001 has no
    // full stop before the dash, unlike the others.
    EXPECT_EQ(
        r.out,
        "[Error] El camp \"declaració de les variacions de les altres ajudes\" no pot estar "
        "buit. - Sol·licitud: Coop\n"
        "[Error] El camp \"presenten un informe d'auditoria\" no pot estar buit. - Sol·licitud: "
        "Coop\n"
        "[Error] El camp \"municipi\" no pot estar buit. - Sol·licitud: Coop\n"
        "[Error] El camp \"dia\" no pot estar buit. - Sol·licitud: Coop\n"
        "[Error] El camp \"mes\" no pot estar buit. - Sol·licitud: Coop\n"
        "[Error] El camp \"any\" no pot estar buit. - Sol·licitud: Coop\n"
        "[Error] El camp \"He llegit, entenc i accepto la següent Política de Privacitat "
        "del Sol·licitant\" per al participant C0001 no pot estar buit - Sol·licitud: Coop\n");
    EXPECT_EQ(test::LeerTodo(doc), abans);

    EXPECT_EQ(test::Cli({"--home", h, "validate", "No hi es"}).codigo, 1);
    EXPECT_EQ(test::Cli({"--home", h, "validate", "../Coop"}).codigo, 1);
    EXPECT_EQ(test::Cli({"--home", h, "validate"}).codigo, 2);
    // A file that is not a document is a failure, not an empty list.
    test::EscribirTodo(home.ruta() / "Sol·licituds" / "Brossa.zef", "no és un document");
    EXPECT_EQ(test::Cli({"--home", h, "validate", "Brossa"}).codigo, 1);
}

TEST(CliValidacion, DocumentCorrecteSurtAmbZero) {
    test::CarpetaTemporal home;
    const auto doc = Crear(home, "Tel", "TEL19-0003.xml");
    {
        TJustificacion j = TJustificacion::Abrir("Tel", doc, true);
        // One box for each mandatory question of the cover, plus the privacy policy; any left out
        // would give exit code 3.
        for (auto c : {"sol1", "sol7", "sol5", "lopd"})
            j.Marcar(c, true);
        j.GuardarSolicitud(doc);
    }
    auto r = test::Cli({"--home", home.ruta().string(), "validate", "Tel"});
    EXPECT_EQ(r.codigo, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(CliValidacion, EditarDesbloquejaUnDocumentPresentat) {
    test::CarpetaTemporal home;
    const std::string h = home.ruta().string();
    const auto doc = Crear(home, "Ind", "IND12-0001.xml");
    const std::string abans = test::LeerTodo(doc);
    // Nothing to unlock: refused, file untouched.
    EXPECT_EQ(test::Cli({"--home", h, "edit", "Ind"}).codigo, 1);
    EXPECT_EQ(test::LeerTodo(doc), abans);
    {
        TSolicitud s = TSolicitud::Cargar(doc);
        s.PonerCabecera("estado", "Presentada");
        s.PonerCabecera("codigoZEFOR", "445566");
        s.PonerCampo("codZEFOR_S_1", "VNT 445566");
        s.Guardar(doc);
    }
    auto r = test::Cli({"--home", h, "edit", "Ind"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    TSolicitud s = TSolicitud::Cargar(doc);
    EXPECT_EQ(s.Estado(), "");
    EXPECT_EQ(s.CodigoZEFOR(), "");
    EXPECT_EQ(s.Campo("codZEFOR_S_1"), "");
    // Searches the whole serialised document, so a copy of the code outside the three places
    // checked above also fails.
    EXPECT_EQ(s.Serializar().find("445566"), std::string::npos);
    // Unlocking changes the content, so the stored hash must be renewed with it.
    EXPECT_EQ(s.Cabecera("hash"), s.CalcularHuella());
    EXPECT_EQ(test::Cli({"--home", h, "edit", "Cap"}).codigo, 1);
}
