// The PDF lexer, its token ring and the decoding of literal strings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "printing/pdf/DecodificarCadenaPDF.h"
#include "printing/pdf/TALexPDF.h"
#include "printing/pdf/TCanalMemoria.h"
#include "printing/pdf/TEEof.h"

namespace vintara {
namespace {

// Flattens a token into one tagged string, so a whole run can be compared as a list of strings.
// The tag tells apart tokens with equal text: the name /A gives "nom:A", while a bare keyword or
// delimiter has no tag.
std::string Describir(const TToken& t) {
    switch (t.tipo) {
    case TTipoToken::Numero:
        // std::to_string writes six decimals; cutting three characters from the point keeps two of
        // them, truncated and not rounded. For -2.5 the text is "-2.500000", the point is at index
        // 2 and the first 5 characters remain: "-2.50".
        return "num:" + std::to_string(t.numero).substr(0, std::to_string(t.numero).find('.') + 3);
    case TTipoToken::Referencia:
        // In a reference numero2 holds the object number and numero the generation, so "2 3 R"
        // prints as "ref:2,3".
        return "ref:" + std::to_string(static_cast<long long>(t.numero2)) + "," +
               std::to_string(static_cast<long long>(t.numero));
    case TTipoToken::Stream:
        return "stream:" + t.bytes;
    case TTipoToken::Comentario:
        return "com:" + t.texto;
    case TTipoToken::Nombre:
        return "nom:" + t.texto;
    case TTipoToken::Cadena:
    case TTipoToken::CadenaHex:
        return "cad:" + t.texto;
    default:
        return t.texto;
    }
}

// Every token until the end, in normal or direct mode; a failure ends the list as "!msg".
std::vector<std::string> Tokens(const std::string& texto, bool directo = false,
                                bool cabecera = false, std::int64_t longitudStream = 0) {
    TCanalMemoria canal(texto);
    TALexPDF lex(canal);
    lex.ModoCabecera(cabecera);
    lex.LongitudStream(longitudStream);
    std::vector<std::string> r;
    // The optional lets the direct mode start conditionally and still last until the function
    // returns; a plain local inside the if would end it at once.
    std::optional<TALexPDF::ModoDirecto> modo;
    if (directo)
        modo.emplace(lex);
    // The loop has no exit of its own: the end of the data arrives as TEEof and gets the "eof:"
    // prefix, which keeps it apart from a lexing failure.
    try {
        for (;;)
            r.push_back(Describir(lex.Siguiente()));
    } catch (const TEEof& e) {
        r.push_back(std::string("eof:") + e.what());
    } catch (const ErrorVintara& e) {
        r.push_back(std::string("!") + e.what());
    }
    return r;
}

using V = std::vector<std::string>;

TEST(LexerPDF, ReconocePalabrasDelimitadoresYNumeros) {
    EXPECT_EQ(Tokens("true false null obj endobj xref trailer startxref endstream n f R"),
              (V{"true", "false", "null", "obj", "endobj", "xref", "trailer", "startxref",
                 "endstream", "n", "f", "R", "eof:Fin de fichero alcanzado."}));
    // A sign may be followed directly by the point (-.5) and a number may end in one (4.), but a
    // bare ".5" is rejected in the error table below.
    EXPECT_EQ(Tokens("<</A[1 -2.5 +3 -.5 4.]>>"),
              (V{"<<", "nom:A", "[", "num:1.00", "num:-2.50", "num:3.00", "num:-0.50", "num:4.00",
                 "]", ">>", "eof:Fin de fichero alcanzado."}));
    // Names end at whitespace or a delimiter; # escapes stay as read; "/" alone is empty.
    EXPECT_EQ(Tokens("/A#20B/C(x)/ /D"), (V{"nom:A#20B", "nom:C", "cad:(x)", "nom:", "nom:D",
                                            "eof:Fin de fichero alcanzado."}));
    // VT is no whitespace; NUL, TAB, LF, FF, CR and space are.
    EXPECT_EQ(Tokens(std::string("1\0\t\n\f\r 2", 8), true),
              (V{"num:1.00", "num:2.00", "eof:Fin de fichero alcanzado."}));
    // The offset counts the bytes consumed, the bad one included: "1" and VT make 2. The 1 itself
    // is never handed over.
    EXPECT_EQ(Tokens("1\v2"), (V{"!Error en desplazamiento: 2. Caracter no válido."}));
}

TEST(LexerPDF, CadenasLiteralesYHexadecimales) {
    // String tokens keep their delimiters and inner spaces; turning them into bytes is left to
    // DecodificarCadenaPDF.
    EXPECT_EQ(Tokens("(a (b) c) <41 42> <>"),
              (V{"cad:(a (b) c)", "cad:<41 42>", "cad:<>", "eof:Fin de fichero alcanzado."}));
    // An escaped parenthesis does not count; an escaped backslash does not escape the ")".
    EXPECT_EQ(Tokens(R"((a\)b) (c\\) (d))"),
              (V{R"(cad:(a\)b))", R"(cad:(c\\))", "cad:(d)", "eof:Fin de fichero alcanzado."}));
    // Running out of data inside a literal string has a message of its own; an open hexadecimal
    // string gives the general one.
    EXPECT_EQ(Tokens("(sin fin"), (V{"eof:Fin de fichero alcanzado leyendo cadena PDF."}));
    EXPECT_EQ(Tokens("<41"), (V{"eof:Fin de fichero alcanzado."}));
}

TEST(LexerPDF, ComentariosSeSaltanSalvoEnCabecera) {
    EXPECT_EQ(Tokens("%PDF-1.4\r\n1 % nota\n2", true),
              (V{"num:1.00", "num:2.00", "eof:Fin de fichero alcanzado."}));
    // In header mode the comment becomes a token, without the leading blanks or the line end.
    EXPECT_EQ(Tokens("  %PDF-1.7 x\r\n", false, true),
              (V{"com:%PDF-1.7 x", "eof:Fin de fichero alcanzado."}));
    // A comment stops as soon as it reads "%%EOF": digits glued to it are a number.
    EXPECT_EQ(Tokens("%%EOF123", true), (V{"num:123.00", "eof:Fin de fichero alcanzado."}));
    // The five characters of "%%EOF" end the comment, so the x is read as a word and the offset is
    // 6.
    EXPECT_EQ(Tokens("%%EOFx", true), (V{"!Error en desplazamiento: 6. Palabra no reconocida: x"}));
}

TEST(LexerPDF, ErroresLlevanElDesplazamiento) {
    struct Caso {
        const char* texto;
        const char* error;
    } casos[] = {
        {"abc", "Error en desplazamiento: 3. Palabra no reconocida: abc"},
        {"  {", "Error en desplazamiento: 3. Caracter no válido."},
        {"}", "Error en desplazamiento: 1. Caracter no válido."},
        {".5", "Error en desplazamiento: 1. Caracter no válido."},
        {"- 5", "Error en desplazamiento: 2. Caracter no válido."},
        {"-.x", "Error en desplazamiento: 3. Caracter no válido."},
        {"> >", "Error en desplazamiento: 2. Fin de diccionario erróneo."},
        {"1.2.3", "Error en desplazamiento: 4. Caracter no válido."},
    };
    // Words are read whole before being rejected, so "abc" reports 3. The second ">" must follow
    // the first at once, so "> >" fails at 2, on the space.
    for (const auto& c : casos) {
        const auto r = Tokens(c.texto, true);
        // Only the last entry is compared, since valid tokens may come before the failure.
        EXPECT_EQ(r.back(), std::string("!") + c.error) << c.texto;
    }
}

TEST(LexerPDF, StreamTomaLaLongitudPendiente) {
    // The length has to be set before the word is read, because the bytes come with the stream
    // token. With 6, "abcdef" is taken and the "endstream" glued to it is lexed as the next token.
    EXPECT_EQ(Tokens("stream\r\nabcdefendstream", true, false, 6),
              (V{"stream:abcdef", "endstream", "eof:Fin de fichero alcanzado."}));
    EXPECT_EQ(Tokens("stream\nab", true, false, 2),
              (V{"stream:ab", "eof:Fin de fichero alcanzado."}));
    // The word must be followed by LF or CR LF. A space fails at byte 7; a lone CR fails at 8,
    // once the byte after it has been read.
    EXPECT_EQ(Tokens("stream abc", true, false, 3),
              (V{"!Error en desplazamiento: 7. Error en comienzo de stream."}));
    EXPECT_EQ(Tokens("stream\rabc", true, false, 3),
              (V{"!Error en desplazamiento: 8. Error en comienzo de stream."}));
    // More bytes than remain: the read fails, never reads outside the data.
    EXPECT_EQ(Tokens("stream\nab", true, false, 3),
              (V{"!Error en desplazamiento: 9. Stream read error"}));
    // A negative length fails like one that is too long, with the offset at the end of the 9
    // bytes.
    EXPECT_EQ(Tokens("stream\nab", true, false, -1),
              (V{"!Error en desplazamiento: 9. Stream read error"}));
}

TEST(LexerPDF, ElAnilloUneReferencias) {
    // A number can be handed over only after looking at what follows: 1 2 3 is no reference, so
    // the 1 goes out alone and 2 3 R is joined afterwards.
    EXPECT_EQ(Tokens("1 2 3 R 4 0 R /X 5 6 7"),
              (V{"num:1.00", "ref:2,3", "ref:4,0", "nom:X", "num:5.00", "num:6.00", "num:7.00",
                 "eof:Fin de fichero alcanzado."}));
    // Direct mode hands the tokens over one by one.
    EXPECT_EQ(Tokens("4 0 R", true),
              (V{"num:4.00", "num:0.00", "R", "eof:Fin de fichero alcanzado."}));
    // Looking ahead past the end is no failure; an invalid byte in the look-ahead is.
    EXPECT_EQ(Tokens("7 {"), (V{"!Error en desplazamiento: 3. Caracter no válido."}));
}

TEST(LexerPDF, SaltosYModoDirectoRestauranElEstado) {
    const std::string texto = "1 0 obj 42 endobj 9";
    TCanalMemoria canal(texto);
    TALexPDF lex(canal);
    // Deciding that this 1 starts no reference makes the lexer read 0 and obj too; they wait in
    // the ring.
    EXPECT_EQ(Describir(lex.Siguiente()), "num:1.00");
    {
        // The block sets how long the direct mode lasts; its end brings back normal reading with
        // the ring untouched.
        TALexPDF::ModoDirecto directo(lex);
        // Offset 8 is the "4" of 42.
        lex.Saltar(8);
        EXPECT_EQ(Describir(lex.Siguiente()), "num:42.00");
        EXPECT_EQ(Describir(lex.Siguiente()), "endobj");
    }
    // The ring still holds what it had looked ahead.
    EXPECT_EQ(Describir(lex.Siguiente()), "num:0.00");
    EXPECT_EQ(Describir(lex.Siguiente()), "obj");
    // Outside direct mode a jump also decides the next token: offset 18 is the final 9.
    lex.Saltar(18);
    EXPECT_EQ(Describir(lex.Siguiente()), "num:9.00");
}

TEST(DecodificarCadenaPDF, Escapes) {
    struct Caso {
        std::string entrada, salida;
    } casos[] = {
        {"(abc)", "abc"},
        {R"((\(x\) \\))", R"((x) \)"},
        {R"((a\tb\bc\fd))", "a\tb\bc\fd"},
        {R"((1\r2\n3))", "1\r\n23"},
        {"(a\\\nb\\\r\nc\\\rd)", "abcd"},
        {R"((\101\60\0607\7))", std::string("A0") + "07" + std::string(1, '\7')},
        {"(\\351t\\350)", "\xe9t\xe8"},
        {"<414243>", "<414243>"},
        {"()", ""},
    };
    // Octal escapes take at most three digits, so \0607 is "0" followed by a plain "7". A
    // backslash before a line end removes both. The escape \r gives CR LF and \n gives nothing.
    // Hexadecimal strings come back unchanged.
    for (const auto& c : casos)
        EXPECT_EQ(DecodificarCadenaPDF(c.entrada), c.salida) << c.entrada;
    try {
        DecodificarCadenaPDF("(a\\qb\xe9)");
        FAIL();
    } catch (const ErrorVintara& e) {
        // The input is quoted in UTF-8: its byte E9 appears as C3 A9.
        EXPECT_STREQ(e.what(), "Error decodificando cadena PDF. Codigo de cadena PDF no "
                               "reconocido: (a\\qb\xc3\xa9)");
    }
}

} // namespace
} // namespace vintara
