// vintara-cli encrypt / decrypt / check, driven as a user would.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "storage/ClaveCifrado.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"

using namespace vintara;
using test::Cli;

// Runs the storage commands on files in a temporary folder and checks exit codes, output and what
// remains on disk. Encryption is checked both against TCrypto directly and by decrypting with the
// command, so an error made alike in both commands would still show. Failures are told apart by
// code: 2 for a bad command line, 1 for a file that cannot be used.
TEST(CliAlmacen, CifrarYDescifrarIdaYVuelta) {
    test::CarpetaTemporal dir;
    const std::string plano = "<?xml version=\"1.0\"?><ini>\xc3\xa7</ini>\n";
    test::EscribirTodo(dir / "conf.xml", plano);
    auto r = Cli({"encrypt", (dir / "conf.xml").string(), (dir / "conf.bd").string()});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const std::string cifrado = test::LeerTodo(dir / "conf.bd");
    // Encrypting adds 24 bytes: the 35 bytes of plano give a file of 59.
    EXPECT_EQ(cifrado.size(), plano.size() + 24);
    EXPECT_EQ(TCrypto(ClaveCifrado()).DescifrarFlujo(cifrado), plano);
    r = Cli({"decrypt", (dir / "conf.bd").string(), (dir / "otra.xml").string()});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(test::LeerTodo(dir / "otra.xml"), plano);
}

TEST(CliAlmacen, CheckInformaDelResultadoOFalla) {
    test::CarpetaTemporal dir;
    TSolicitud s = TSolicitud::Nueva("AB12-1");
    s.Guardar(dir / "bo.zef");
    auto r = Cli({"check", (dir / "bo.zef").string()});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.out, "SolicitudValida\n");

    test::EscribirTodo(dir / "curt.zef", "123");
    r = Cli({"check", (dir / "curt.zef").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("curt.zef"), std::string::npos);
    EXPECT_EQ(test::LeerTodo(dir / "curt.zef"), "123");
}

TEST(CliAlmacen, ErroresDeUsoYFicherosInexistentesNoRompen) {
    test::CarpetaTemporal dir;
    // The first four fail on the command line itself; the last two are well formed but name a file
    // that does not exist.
    const std::pair<std::vector<std::string>, int> casos[] = {
        {{}, 2},
        {{"ordre-inexistent"}, 2},
        {{"encrypt", "nomes-un"}, 2},
        {{"--home"}, 2},
        {{"decrypt", (dir / "no-hi-es").string(), (dir / "sortida").string()}, 1},
        {{"check", (dir / "no-hi-es").string()}, 1},
    };
    for (const auto& [args, codigo] : casos) {
        auto r = Cli(args);
        // The empty case has no args[0] to print.
        EXPECT_EQ(r.codigo, codigo) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(r.err.empty());
    }
    // The failed decrypt must not leave sortida behind.
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "");
}

// check cleans what killed runs left in the workspace, as every other command's start does:
// a print killed in the three-run mode leaves its pages in the converter's folder.
TEST(CliAlmacen, CheckNetejaLesPaginesDUnaImpressioMorta) {
    test::CarpetaTemporal dir;
    const auto home = dir / "ws";
    // Runs before the leftover is planted, so the check below is what removes it.
    ASSERT_EQ(Cli({"--home", home.string(), "settings"}).codigo, 0);
    const auto morta = home / "java" / "temporals" / ".treball-2147483646-x1y2z3";
    std::filesystem::create_directories(morta);
    test::EscribirTodo(morta / "Sol 1temp00.xml", "dades personals");
    // The checked document lies outside ws, so the cleaning follows --home and not the document's
    // place.
    TSolicitud::Nueva("AB12-1").Guardar(dir / "bo.zef");
    EXPECT_EQ(Cli({"--home", home.string(), "check", (dir / "bo.zef").string()}).codigo, 0);
    EXPECT_FALSE(std::filesystem::exists(morta));
}
