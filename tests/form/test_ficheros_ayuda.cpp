// Every help text the window and its dialogs can open is shipped, in Catalan HTML.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "form/CamposPortada.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"

using namespace vintara;

// Gathers the names opened directly and one for each field that has a help number, then looks for
// every file in the resources folder.
TEST(FicherosAyuda, CadaNumeroDeAyudaTieneSuTexto) {
    std::vector<std::string> ficheros = {"Ajuda34.rvf", "Ajuda_nomines.rvf", "Ajuda_factures.rvf",
                                         "Ajuda_fac0.rvf", FicheroAyuda(36)};
    int conAyuda = 0;
    for (const TDescripcionCampo* c : CamposJustificacion()) {
        if (c->ayuda <= 0)
            continue;
        ++conAyuda;
        EXPECT_TRUE(DimensionesAyuda(c->ayuda)) << c->nombre << " " << c->ayuda;
        ficheros.push_back(FicheroAyuda(c->ayuda));
    }
    // Guards the loop above: if the descriptions lost their help numbers, the test would otherwise
    // pass with almost nothing checked.
    EXPECT_GT(conAyuda, 10);
    for (const std::string& f : ficheros) {
        const auto p = test::Recursos() / "Ajuda" / f;
        ASSERT_TRUE(std::filesystem::is_regular_file(p)) << f;
        const std::string texto = test::LeerTodo(p);
        // The tag is left open in the search so that a body with attributes also matches.
        EXPECT_NE(texto.find("<body"), std::string::npos) << f;
        EXPECT_NE(texto.find("</html>"), std::string::npos) << f;
    }
}
