#include <gtest/gtest.h>

#include <string>

#include "storage/Xml.h"

using namespace vintara;

namespace {

// One character at a time, as the serialiser writes element text.
std::string Referencia(const std::string& texto) {
    std::string r;
    for (char c : texto) {
        if (c == '&')
            r += "&amp;";
        else if (c == '<')
            r += "&lt;";
        else if (c == '>')
            r += "&gt;";
        else if (c == '\r')
            r += "&#13;";
        else
            r += c;
    }
    return r;
}

// Stretches of n plain bytes between references, long enough to fill the escaper's buffer
// several times over.
std::string Tramos(std::size_t n, const std::string& separador) {
    std::string r;
    for (int i = 0; i < 300; ++i)
        r += std::string(n, static_cast<char>('a' + i % 26)) + separador;
    return r;
}

} // namespace

// Short and long stretches, references back to back, and texts longer than what is
// gathered before an append: all escaped as character by character, behind what was there.
TEST(TextoEscapado, ComoCaracterACaracter) {
    const std::string casos[] = {
        "",
        "sense res",
        "a & b <c> \"d' \r\n",
        "Proveïdor € «Ús» ·",
        std::string(10000, '<'),
        std::string(10000, 'x'),
        Tramos(1, "&"),
        Tramos(62, "<"),
        Tramos(63, ">"),
        Tramos(64, "\r"),
        Tramos(65, "&<"),
        Tramos(4090, "&"),
        "<?xml version=\"1.0\"?><projectes><projecte><codiproj>X&amp;Y</codiproj></projecte>",
    };
    for (const std::string& c : casos) {
        SCOPED_TRACE(c.substr(0, 40));
        std::string destino = "ja hi era:";
        AnadirTextoEscapado(destino, c);
        EXPECT_EQ(destino, "ja hi era:" + Referencia(c));
    }
}
