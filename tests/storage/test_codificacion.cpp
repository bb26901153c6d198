#include <gtest/gtest.h>

#include "storage/Utilidades/Codificacion.h"

using namespace vintara;

// ASCII runs are copied whole and the bytes between them converted one by one: both sides
// of every boundary, and a text made of all 256 bytes, must come out as before.
TEST(Codificacion, Cp1252YUtf8EnTramosMezclados) {
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},
        {"abc", "abc"},
        {"\x80", "\xE2\x82\xAC"},
        {"a\x80"
         "b\xE9"
         "cd\x81",
         "a\xE2\x82\xAC"
         "b\xC3\xA9"
         "cd\xC2\x81"},
        {"Sol\xB7licitud \x93"
         "x\x94\xFF",
         "Sol\xC2\xB7licitud \xE2\x80\x9C"
         "x\xE2\x80\x9D\xC3\xBF"},
    };
    for (const auto& [cp, utf8] : casos) {
        EXPECT_EQ(Cp1252AUtf8(cp), utf8);
        EXPECT_EQ(Utf8ACp1252(utf8), cp);
    }
    std::string todos;
    for (int i = 0; i < 256; ++i)
        todos += std::string("ab") + static_cast<char>(i);
    EXPECT_EQ(Utf8ACp1252(Cp1252AUtf8(todos)), todos);
    // Not in Windows-1252: "?"; a broken sequence: its bytes as they are.
    EXPECT_EQ(Utf8ACp1252("x\xE6\x97\xA5y"), "x?y");
    EXPECT_EQ(Utf8ACp1252("x\xE2\x82"), "x\xE2\x82");
    EXPECT_EQ(Utf8ALatin1("a\xE2\x82\xAC"
                          "b\xC3\xA9"),
              "a?b\xE9");
}
