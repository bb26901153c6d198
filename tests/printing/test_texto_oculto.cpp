#include <gtest/gtest.h>

#include "printing/TextoOculto.h"

namespace vintara {
namespace {

// Hidden blocks are emptied, nested blocks and everything around them kept; markup that does
// not close is rendered as it is.
TEST(TextoOculto, VaciaLosBloquesOcultos) {
    struct Caso {
        const char* pagina;
        const char* render;
    };
    const Caso casos[] = {
        {"<p>a</p>", "<p>a</p>"},
        {"<p>a</p><div class=\"ocult\">&lt;xml&gt;39 MB&lt;/xml&gt;</div><p>b</p>",
         "<p>a</p><div class=\"ocult\"></div><p>b</p>"},
        {"<div class=\"ocult\"><span>S</span></div><div class=\"ocult\">x</div>",
         "<div class=\"ocult\"></div><div class=\"ocult\"></div>"},
        {"<div><div class=\"ocult\"><div class=\"a\">x</div>y</div>z</div>",
         "<div><div class=\"ocult\"></div>z</div>"},
        {"<div class=\"ocult\"><divisa>x</divisa></div>!", "<div class=\"ocult\"></div>!"},
        {"<div class=\"visible\">x</div>", "<div class=\"visible\">x</div>"},
        {"<div class=\"ocult\">sense tancar", "<div class=\"ocult\">sense tancar"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SinTextoOculto(c.pagina), c.render) << c.pagina;
}

} // namespace
} // namespace vintara
