// The line a later start sends to the running instance comes from outside the process: only
// the two forms, with an absolute path to an existing regular file, are taken.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "shell/MensajeInstancia.h"

using namespace vintara;
namespace fs = std::filesystem;

TEST(MensajeInstancia, IdaYVuelta) {
    test::CarpetaTemporal tmp;
    const fs::path doc = tmp / "Sol·licitud amb espais.zef";
    test::EscribirTodo(doc, "x");
    const auto r = LeerMensajeInstancia(MensajeInstancia(doc));
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r.valor(), doc);
    // A relative name is made absolute against the current folder by the sender.
    const fs::path antes = fs::current_path();
    fs::current_path(tmp.ruta());
    const std::string relativo = MensajeInstancia(fs::path("Sol·licitud amb espais.zef"));
    fs::current_path(antes);
    EXPECT_EQ(relativo, MensajeInstancia(doc));
    const auto mostrar = LeerMensajeInstancia(MensajeInstancia(std::nullopt));
    ASSERT_TRUE(mostrar);
    EXPECT_FALSE(mostrar.valor().has_value());
}

TEST(MensajeInstancia, Rechazados) {
    test::CarpetaTemporal tmp;
    const std::string doc = (tmp / "a.zef").string();
    test::EscribirTodo(doc, "x");
    ASSERT_TRUE(LeerMensajeInstancia("OBRE " + doc + "\n"));
    const std::string llarg = "OBRE /" + std::string(kMaximoMensajeInstancia, 'a') + "\n";
    const std::string casos[] = {
        "",
        "MOSTRA",                                // no end of line
        "MOSTRA\nOBRE " + doc + "\n",            // two requests
        "mostra\n",                              // unknown word
        "OBRE " + doc,                           // no end of line
        "OBRE \n",                               // no path
        "OBRE a.zef\n",                          // relative
        "OBRE " + doc + "\r\n",                  // a control character
        "OBRE " + doc + "\n\n",                  // two lines
        "OBRE /tmp/\xff\xfe.zef\n",              // not UTF-8
        "OBRE " + tmp.ruta().string() + "\n",    // a folder
        "OBRE " + doc + ".no-existeix\n",        // nothing there
        std::string("OBRE /tmp/a\0b.zef\n", 17), // an embedded NUL
        llarg,                                   // beyond the limit
    };
    for (const std::string& c : casos)
        EXPECT_FALSE(LeerMensajeInstancia(c)) << c;
}
