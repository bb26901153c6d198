// --help and --version of the desktop program and of the agency test server: answered on the
// terminal with exit 0 (no display needed), a usage error with exit 2 and the usage text.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Soporte.h"

using namespace vintara;

TEST(AyudaVersionProgramas, CodigosYTextos) {
    // No window system: help and version must not need one.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    const std::string vintara = (test::BinDir() / "src" / "app" / "gui" / "vintara").string();
    const std::string agencia = (test::BinDir() / "tools" / "agency" / "vintara-agency").string();
    struct Caso {
        std::vector<std::string> argv;
        int codigo;
        std::string salida; // in stdout
        std::string error;  // in stderr
    };
    const Caso casos[] = {
        {{vintara, "--version"}, 0, "vintara 2.3\n", ""},
        {{vintara, "-v"}, 0, "vintara 2.3\n", ""},
        {{vintara, "--help"}, 0, "Ús: ", ""},
        {{vintara, "-h"}, 0, "[document]", ""},
        {{vintara, "--desconeguda"}, 2, "", "Opció «desconeguda» desconeguda"},
        {{vintara, "a.zef", "b.zef"}, 2, "", "només s'admet un document"},
        {{vintara, "--home"}, 2, "", "Ús: "},
        {{agencia, "--version"}, 0, "vintara-agency 2.3\n", ""},
        {{agencia, "--help"}, 0, "Ús: vintara-agency", ""},
        {{agencia, "--port", "x"}, 2, "", "Ús: vintara-agency"},
        {{agencia, "--desconeguda", "1"}, 2, "", "Ús: vintara-agency"},
    };
    for (const auto& c : casos) {
        const auto r = test::Ejecutar(c.argv);
        const std::string nom = c.argv.back();
        EXPECT_EQ(r.codigo, c.codigo) << nom << "\n" << r.err;
        EXPECT_NE(r.out.find(c.salida), std::string::npos) << nom << "\n" << r.out;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << nom << "\n" << r.err;
        if (c.codigo == 0)
            EXPECT_EQ(r.err, "") << nom;
        else
            EXPECT_EQ(r.out, "") << nom;
    }
}
