// vintara-cli's exit codes as a script relies on them: 0 done (help and version too), 1 failed,
// 2 not understood, 3 validation errors, 4 another writer holds the document. Help goes to
// standard output, every complaint to standard error with the usage of what was misused.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "storage/BloqueoFichero.h"

using namespace vintara;

// Creates one document and runs a table of command lines around it, checking the code, a piece of
// text and the stream it arrives on. The document has to be made first, because many rows name
// Coop, and its bytes are compared at the end, so neither a row nor the locked edit may change it.
// The second test goes through the commands by name and requires both ways of asking for help to
// give the same text.
TEST(CodigosSalidaCli, TablaDeCasos) {
    test::CarpetaTemporal home;
    const std::string h = home.ruta().string();
    const std::string proyecto = (test::Fixtures() / "proyectos" / "COOP12-0004.xml").string();
    ASSERT_EQ(test::Cli({"--home", h, "new", "Coop", "--from-file", proyecto}).codigo, 0);
    const auto doc = home.ruta() / "Sol·licituds" / "Coop.zef";
    const std::string abans = test::LeerTodo(doc);

    struct Caso {
        std::vector<std::string> args; // after --home
        int codigo;
        // Searched as a substring, so an empty text is always found and such a row checks only the
        // code.
        std::string text; // in stdout for 0, in stderr otherwise
    };
    // Some rows fix an order of checks: import with a bad --date gives 2 though f.csv was never
    // created, so options are judged before files are opened. The last row shows that -- ends the
    // options: Coop after it is still the name, and the result is the same 3 as without it.
    const Caso casos[] = {
        {{"--help"}, 0, "Ús: vintara-cli [--home DIR]"},
        {{"-h"}, 0, "Codis de sortida:"},
        {{"--help-all"},
         0,
         "*Ordre validate*\n\nÚs: vintara-cli validate [--paper|--telematic] NOM"},
        {{"--version"}, 0, "vintara-cli 2.3\n"},
        {{"-V"}, 0, "vintara-cli 2.3\n"},
        {{"help"}, 0, "\nOrdres:\n"},
        {{"help", "print"}, 0, "Ús: vintara-cli print NOM [--draft] [--out FITXER.pdf]"},
        {{"print", "--help"}, 0, "  --out FITXER.pdf        On s'escriu el PDF"},
        {{"new", "-h"}, 0, "  o: vintara-cli new NOM --from-file PROJECTE.xml\n"},
        {{"help", "imprimir"}, 2, "vintara-cli help: l'ordre «imprimir» no existeix"},
        {{}, 2, "vintara-cli: falta l'ordre\nÚs: vintara-cli"},
        {{"imprimir"}, 2, "vintara-cli: l'ordre «imprimir» no existeix"},
        {{"--desconeguda", "settings"}, 2, "l'opció «--desconeguda» no existeix"},
        {{"--timeout", "0", "settings"}, 2, "--timeout necessita"},
        {{"--timeout"}, 2, "falta el valor de l'opció «--timeout»"},
        {{"validate"}, 2, "vintara-cli validate: falta l'argument NOM\nÚs: vintara-cli validate"},
        {{"validate", "Coop", "Altra"}, 2, "sobra l'argument «Altra»"},
        {{"validate", "--paper", "--telematic", "Coop"},
         2,
         "les opcions «--paper» i «--telematic» no es poden fer servir juntes"},
        {{"print", "Coop", "--out"}, 2, "falta el valor FITXER.pdf de l'opció «--out»"},
        {{"print", "Coop", "--code", "1"}, 2, "l'opció «--code» no existeix"},
        {{"tforms", "Coop", "--draft", "--draft"}, 2, "l'opció «--draft» està repetida"},
        {{"tforms", "Coop", "--draft=si"}, 2, "l'opció «--draft» no porta cap valor"},
        {{"new", "Nova", "--from-file"}, 2, "falta el valor PROJECTE.xml"},
        {{"new", "Nova", "IND12-0001"}, 2, "cal el nom, el codi del projecte i el codi web"},
        {{"new", "Nova", "A", "B", "--from-file", proyecto}, 2, "amb --from-file només"},
        {{"obtain-code", "Coop", "--resume", "--discard"}, 2, "no es poden fer servir juntes"},
        {{"barcode", "X", (home / "b.gif").string()}, 2, "la sortida ha de ser .jpg o .png"},
        {{"barcode", "X", (home / "b.png").string(), "--width", "0"}, 2, "mida no vàlida"},
        {{"settings", "proxy/host"}, 2, "«proxy/host» no és GRUP/ELEMENT=VALOR"},
        {{"import", "Coop", "1", "1", "f.csv", "--date", "yyyy"},
         2,
         "el valor \"yyyy\" de l'opció --date no és vàlid"},
        {{"validate", "--paper", "NoHiEs"}, 1, "No existeix la sol·licitud NoHiEs."},
        {{"validate", "--paper", "../Coop"}, 1, ""},
        {{"check", (home / "no-hi-es.zef").string()}, 1, "no-hi-es.zef"},
        {{"validate", "--paper", "Coop"}, 3, ""},
        {{"validate", "--paper", "--", "Coop"}, 3, ""},
    };
    for (const Caso& c : casos) {
        // --home comes first in each row, so the empty row runs as --home DIR and tests a missing
        // command, not an empty command line.
        std::vector<std::string> args{"--home", h};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = test::Cli(args);
        // Joins the arguments so that a failure says which row it was.
        std::string nom;
        for (const auto& a : c.args)
            nom += a + " ";
        EXPECT_EQ(r.codigo, c.codigo) << nom << "\n" << r.err;
        if (c.codigo == 0) {
            EXPECT_NE(r.out.find(c.text), std::string::npos) << nom << "\n" << r.out;
            EXPECT_EQ(r.err, "") << nom;
        } else {
            EXPECT_NE(r.err.find(c.text), std::string::npos) << nom << "\n" << r.err;
        }
        // A script that pipes standard output gets nothing from a misused command. Codes 1 and 3
        // are not held to this.
        if (c.codigo == 2) {
            EXPECT_EQ(r.out, "") << nom;
        }
    }
    // Wrong usage must be noticed before anything is written; these are the files that the refused
    // barcode and new rows would have left.
    EXPECT_FALSE(std::filesystem::exists(home / "b.gif"));
    EXPECT_FALSE(std::filesystem::exists(home.ruta() / "Sol·licituds" / "Nova.zef"));

    // Another writer holds the document: 4, and the file stays as it was.
    {
        // Held in a named variable so that it lives until edit has answered; the block ends it
        // before the document is read again.
        const TBloqueo otro = TBloqueo::Tomar(doc, "La sol·licitud Coop");
        const auto r = test::Cli({"--home", h, "edit", "Coop"});
        EXPECT_EQ(r.codigo, 4) << r.err;
    }
    EXPECT_EQ(test::LeerTodo(doc), abans);
}

// Every command's help names the command, its arguments and options: one text, so a new
// option cannot be missing from --help, help COMMAND or the manual page.
TEST(CodigosSalidaCli, AyudaDeCadaOrden) {
    // The general help is fetched once and searched for each command in the loop.
    const auto general = test::Cli({"--help"});
    // The names are written out by hand and not taken from the help, so a new command is covered
    // only once it is added here.
    for (const char* orden : {"attach", "barcode", "check", "decrypt", "detach", "edit", "encrypt",
                              "export", "fetch", "help", "import", "new", "obtain-code", "pdfcheck",
                              "print", "send-form", "settings", "tforms", "validate"}) {
        // The line break and two spaces before the name and the space after it tie the match to
        // the command's own entry: --help inside a sentence does not count as help.
        EXPECT_NE(general.out.find(std::string("\n  ") + orden + " "), std::string::npos) << orden;
        const auto a = test::Cli({"help", orden});
        const auto b = test::Cli({orden, "--help"});
        EXPECT_EQ(a.codigo, 0) << orden;
        EXPECT_EQ(a.out, b.out) << orden;
        // The usage line must be the very start of the text and name this command, so two equal
        // but wrong texts do not pass.
        EXPECT_EQ(a.out.rfind(std::string("Ús: vintara-cli ") + orden, 0), 0u) << a.out;
    }
}
