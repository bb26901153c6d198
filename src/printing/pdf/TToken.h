#pragma once
#include <string>

namespace vintara {

enum class TTipoToken {
    Ninguno,
    Comentario,
    Numero,
    Cadena,    // literal string, text with its parentheses
    CadenaHex, // hexadecimal string, text with "<" and ">"
    Nombre,    // text without the "/"
    AbreDiccionario,
    CierraDiccionario,
    AbreVector,
    CierraVector,
    Referencia, // "n g R" merged by the token ring
    Stream,     // bytes holds the data
    True,
    False,
    Null,
    Obj,
    EndObj,
    R,
    Xref,
    Trailer,
    StartXref,
    EndStream,
    EntradaN, // cross-reference entry types "n" and "f"
    EntradaF,
};

struct TToken {
    TTipoToken tipo = TTipoToken::Ninguno;
    std::string texto;
    double numero = 0;  // a number's value; a reference's generation
    double numero2 = 0; // a reference's object number
    std::string bytes;  // a stream's data

    bool Es(TTipoToken t) const { return tipo == t; }
};

} // namespace vintara
