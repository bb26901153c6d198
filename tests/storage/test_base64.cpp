/*
 * Checks Base64 in both directions: the standard alphabet with padding, the variant used for
 * sending, and a decoder that skips foreign characters instead of failing.
 */
#include <gtest/gtest.h>

#include "storage/Utilidades/Base64.h"

using namespace vintara;

TEST(Base64, VectoresRFC4648) {
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
    };
    for (const auto& [bytes, texto] : casos) {
        EXPECT_EQ(CodificarBase64(bytes), texto);
        EXPECT_EQ(DecodificarBase64(texto), bytes);
    }
}

TEST(Base64, AlfabetoDeEnvio) {
    // The bits of FB FF split into 62, 63 and 60, which is "+/8=" in the standard alphabet; for
    // sending, "-", "*" and "." replace "+", "/" and "=".
    EXPECT_EQ(CodificarBase64Envio("\xFB\xFF"), "-*8.");
    EXPECT_EQ(CodificarBase64("\xFB\xFF"), "+/8=");
    EXPECT_EQ(CodificarBase64Envio("\xFB\xFF\xBF"), "-*-*");
    EXPECT_EQ(CodificarBase64Envio("f"), "Zg..");
}

TEST(Base64, DecodificarSaltaLoQueNoEsDelAlfabeto) {
    EXPECT_EQ(DecodificarBase64("YW Jj\n"), "abc");
    // An "=" in the middle does not end the decoding; it is skipped like the rest, leaving YWJj.
    EXPECT_EQ(DecodificarBase64("Y\r\nW=J.j*-"), "abc");
    EXPECT_EQ(DecodificarBase64("YWJjZA"), "abcd");   // 2 trailing symbols: 1 byte
    EXPECT_EQ(DecodificarBase64("YWJjZGU"), "abcde"); // 3: 2 bytes
    EXPECT_EQ(DecodificarBase64("YWJjZ"), "abc");     // 1: nothing
    EXPECT_EQ(DecodificarBase64("-*8."), "");         // only "8" is standard: a lone symbol
}

TEST(Base64, IdaYVueltaDeTodosLosBytes) {
    std::string todos;
    for (int i = 0; i < 256; ++i)
        todos += static_cast<char>(i);
    // Steps of 37 leave 0, 1 and 2 bytes over in turn when divided by three, so each padding case
    // occurs.
    for (std::size_t n = 0; n <= todos.size(); n += 37)
        EXPECT_EQ(DecodificarBase64(CodificarBase64(todos.substr(0, n))), todos.substr(0, n));
}
