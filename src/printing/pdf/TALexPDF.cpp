/*
 * Turns the bytes of a channel into PDF tokens with one byte of look-ahead. When leido_ is true,
 * actual_ holds a byte already taken from the channel but not yet used by a token; clearing leido_
 * consumes it. Siguiente asks Leer for tokens, Leer applies the reading limit, and LeerSinLimite
 * picks a reader from the first byte. In normal mode Siguiente also holds tokens back to recognise
 * references, while direct mode bypasses that store. The stream length has to be set before the
 * "stream" keyword is reached, because its bytes are read as part of that token.
 */
#include "printing/pdf/TALexPDF.h"

#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "printing/pdf/MensajesPDF.h"
#include "printing/pdf/TEEof.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

bool EsBlanco(unsigned char c) {
    return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// These bytes end a name without any blank, so "/Type/Page" gives two names.
bool EsDelimitador(unsigned char c) {
    switch (c) {
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
        return true;
    default:
        return false;
    }
}

bool EsLetra(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool EsDigito(unsigned char c) {
    return c >= '0' && c <= '9';
}

struct PalabraClave {
    std::string_view texto;
    TTipoToken tipo;
};
// Matching is exact and case-sensitive. "R" is an ordinary keyword here; Siguiente turns it into a
// reference when two numbers come before it.
constexpr PalabraClave kPalabras[] = {
    {"true", TTipoToken::True},           {"false", TTipoToken::False},
    {"null", TTipoToken::Null},           {"obj", TTipoToken::Obj},
    {"endobj", TTipoToken::EndObj},       {"R", TTipoToken::R},
    {"xref", TTipoToken::Xref},           {"trailer", TTipoToken::Trailer},
    {"startxref", TTipoToken::StartXref}, {"endstream", TTipoToken::EndStream},
    {"n", TTipoToken::EntradaN},          {"f", TTipoToken::EntradaF},
    {"stream", TTipoToken::Stream},
};

// Digits only, so no exponent and no locale: from_chars reads them as the C locale would.
double ValorNumero(const std::string& texto) {
    std::string_view s = texto;
    // from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double valor = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), valor);
    if (r.ec == std::errc::result_out_of_range) {
        // Too many digits: huge when the integer part has a non-zero digit, else tiny.
        bool grande = false;
        for (char c : s) {
            if (c == '.')
                break;
            grande = grande || (c >= '1' && c <= '9');
        }
        // The sign is kept in both cases: a minus before 400 nines gives minus infinity, and a
        // tiny negative value gives -0.0.
        const bool negativo = !s.empty() && s.front() == '-';
        valor = grande ? std::numeric_limits<double>::infinity() : 0.0;
        return negativo ? -valor : valor;
    }
    return valor;
}

} // namespace

TALexPDF::TALexPDF(TCanal& canal) : canal_(canal) {
    // A file whose objects do not overlap is read about once; twice its size (plus some
    // slack for small files) covers the header, the backwards search for the final offset
    // and the lengths read on the spot, and bounds the objects built from any input.
    const std::int64_t tamano = canal_.Tamano();
    // Capping the size before it is doubled keeps the sum within int64. A file of 1,000,000 bytes
    // gets a limit of 2,065,536.
    constexpr std::int64_t maximo = std::numeric_limits<std::int64_t>::max() / 4;
    limiteLectura_ = (tamano < maximo ? 2 * tamano : maximo) + 64 * 1024;
}

// The offset is the channel's position, which already counts the current byte: an invalid byte at
// offset 10 is reported as 11.
[[noreturn]] void TALexPDF::Error(std::string_view mensaje) const {
    throw ErrorVintara(MensajesPDF::PrefijoDesplazamiento(canal_.Posicion(), mensaje));
}

// Reads ahead only while the held tokens could still begin a reference. "12 0 R" fills three
// places and leaves as one token, whereas "12 0 obj" leaves as three. In "1 2 3 0 R" the 1 and the
// 2 go out first, and then "3 0 R" is merged.
TToken TALexPDF::Siguiente() {
    if (directo_)
        return Leer();
    if (pila_.Vacia())
        pila_.Meter(Leer());
    const auto numero = [&](std::size_t i) { return pila_[i].Es(TTipoToken::Numero); };
    while ((pila_.Cantidad() == 1 && numero(0)) ||
           (pila_.Cantidad() == 2 && numero(0) && numero(1))) {
        // Only the end of input is absorbed, since a number is already held and must be returned
        // first; the next read meets the end again. Lexical errors pass through.
        try {
            pila_.Meter(Leer());
        } catch (const TEEof&) {
            break; // the end only cuts the look-ahead short
        }
    }
    if (pila_.Cantidad() == 3 && numero(0) && numero(1) && pila_[2].Es(TTipoToken::R)) {
        TToken ref;
        ref.tipo = TTipoToken::Referencia;
        // The object number goes to numero2 and the generation to numero: "12 0 R" gives 12 and 0.
        ref.numero2 = pila_[0].numero;
        ref.numero = pila_[1].numero;
        ref.texto = pila_[0].texto + " " + pila_[1].texto + " R";
        pila_.Vaciar();
        return ref;
    }
    return pila_.Sacar();
}

void TALexPDF::Saltar(std::int64_t posicion) {
    canal_.Posicionar(posicion);
    // The pending byte belongs to the old position. In direct mode the ring is kept, because
    // normal reading resumes with it after the peek.
    leido_ = false;
    if (!directo_)
        pila_.Vaciar();
}

TEstadoAlexPDF TALexPDF::Estado() const {
    return {canal_.Posicion(), leido_, actual_};
}

// The position and the pending byte must come from the same Estado call, as the position already
// lies past that byte. The ring and the mode are not touched.
void TALexPDF::Restaurar(const TEstadoAlexPDF& estado) {
    canal_.Posicionar(estado.posicion);
    leido_ = estado.leido;
    actual_ = estado.actual;
}

// The state and the old mode are saved before the switch, so guards can be nested if they end in
// reverse order.
TALexPDF::ModoDirecto::ModoDirecto(TALexPDF& lexer)
    : lexer_(lexer), estado_(lexer.Estado()), directoAnterior_(lexer.directo_) {
    lexer_.directo_ = true;
}

TALexPDF::ModoDirecto::~ModoDirecto() {
    // This also runs when an exception leaves the scope. Bytes read meanwhile still count towards
    // the reading limit.
    lexer_.Restaurar(estado_);
    lexer_.directo_ = directoAnterior_;
}

bool TALexPDF::Avanzar() {
    leido_ = canal_.LeerByte(actual_);
    return leido_;
}

void TALexPDF::AvanzarOFin() {
    if (!Avanzar())
        throw TEEof(std::string(MensajesPDF::FinFichero));
}

TToken TALexPDF::Leer() {
    TToken t = LeerSinLimite();
    if (canal_.BytesLeidos() > limiteLectura_)
        Error(MensajesPDF::ObjetosSolapados);
    return t;
}

TToken TALexPDF::LeerSinLimite() {
    TToken t;
    for (;;) {
        if (!leido_)
            AvanzarOFin();
        while (EsBlanco(actual_))
            AvanzarOFin();
        if (actual_ != '%')
            break;
        LeerComentario(t);
        if (cabecera_)
            return t;
        // Drops the comment's text and type so that they do not leak into the next token.
        t = TToken{};
    }
    const unsigned char c = actual_;
    if (EsLetra(c)) {
        LeerPalabra(t);
    } else if (c == '+' || c == '-' || EsDigito(c)) {
        LeerNumero(t);
    } else if (c == '/') {
        LeerNombre(t);
    } else if (c == '(') {
        leido_ = false;
        t.tipo = TTipoToken::Cadena;
        t.texto = "(";
        if (!canal_.LeerRestoCadena(t.texto))
            throw TEEof(std::string(MensajesPDF::FinFicheroCadena));
    } else if (c == '<') {
        leido_ = false;
        AvanzarOFin();
        if (actual_ == '<') {
            leido_ = false;
            t.tipo = TTipoToken::AbreDiccionario;
            t.texto = "<<";
        } else {
            t.tipo = TTipoToken::CadenaHex;
            t.texto = "<";
            // The byte after "<" is already current, so "<>" ends on the first turn. Contents are
            // kept as they come, with no check for hexadecimal digits.
            for (;;) {
                t.texto += static_cast<char>(actual_);
                leido_ = false;
                if (actual_ == '>')
                    break;
                AvanzarOFin();
            }
        }
    } else if (c == '>') {
        leido_ = false;
        AvanzarOFin();
        if (actual_ != '>')
            Error(MensajesPDF::FinDiccionario);
        leido_ = false;
        t.tipo = TTipoToken::CierraDiccionario;
        t.texto = ">>";
    } else if (c == '[' || c == ']') {
        leido_ = false;
        t.tipo = c == '[' ? TTipoToken::AbreVector : TTipoToken::CierraVector;
        t.texto = static_cast<char>(c);
    } else {
        Error(MensajesPDF::CaracterNoValido);
    }
    return t;
}

// Ends at a line end, at the end of input without raising, or right after "%%EOF", so bytes glued
// to that marker are read as new tokens.
void TALexPDF::LeerComentario(TToken& t) {
    t.tipo = TTipoToken::Comentario;
    t.texto = "%";
    leido_ = false;
    while (Avanzar()) {
        if (actual_ == '\r' || actual_ == '\n')
            return; // the end of line stays as the current byte
        t.texto += static_cast<char>(actual_);
        leido_ = false;
        if (t.texto == "%%EOF")
            return;
    }
}

// Takes letters only, so "obj12" gives the keyword and then a number. The first other byte stays
// current.
void TALexPDF::LeerPalabra(TToken& t) {
    t.texto = static_cast<char>(actual_);
    leido_ = false;
    while (Avanzar() && EsLetra(actual_)) {
        t.texto += static_cast<char>(actual_);
        leido_ = false;
    }
    for (const auto& p : kPalabras) {
        if (p.texto == t.texto) {
            t.tipo = p.tipo;
            if (t.tipo == TTipoToken::Stream)
                LeerStream(t);
            return;
        }
    }
    Error(std::string(MensajesPDF::PalabraNoReconocida) + t.texto);
}

// Accepts LF or CR LF, then clears leido_ so that the block starts at the very next byte. The
// length is whatever LongitudStream last set.
void TALexPDF::LeerStream(TToken& t) {
    if (!leido_)
        AvanzarOFin();
    if (actual_ == '\r') {
        leido_ = false;
        AvanzarOFin();
    }
    if (actual_ != '\n')
        Error(MensajesPDF::ComienzoStream);
    leido_ = false;
    if (!canal_.LeerBloque(longitudStream_, t.bytes))
        Error(MensajesPDF::ErrorLectura);
}

void TALexPDF::LeerNumero(TToken& t) {
    t.tipo = TTipoToken::Numero;
    bool digitos = false;
    // Reads only when no byte is pending, so the byte that stopped the digits can still be tested
    // as a decimal point.
    const auto hay = [&] { return leido_ || Avanzar(); };
    const auto tomar = [&] {
        t.texto += static_cast<char>(actual_);
        leido_ = false;
    };
    if (actual_ == '+' || actual_ == '-')
        tomar();
    while (hay() && EsDigito(actual_)) {
        tomar();
        digitos = true;
    }
    if (hay() && actual_ == '.') {
        tomar();
        while (hay() && EsDigito(actual_)) {
            tomar();
            digitos = true;
        }
    }
    // A lone sign (or sign and point) is no number: the byte cannot start a token.
    if (!digitos)
        Error(MensajesPDF::CaracterNoValido);
    t.numero = ValorNumero(t.texto);
}

// The slash is left out of the text, and a slash with nothing after it gives an empty name.
void TALexPDF::LeerNombre(TToken& t) {
    t.tipo = TTipoToken::Nombre;
    leido_ = false;
    while (Avanzar() && !EsBlanco(actual_) && !EsDelimitador(actual_)) {
        t.texto += static_cast<char>(actual_);
        leido_ = false;
    }
}

} // namespace vintara
