#pragma once
// The PDF lexer: one token per call, from a channel. In normal mode tokens pass through the
// three-token ring, which merges "n g R" into one reference token; in direct mode (peeks
// and jumps) they come straight from the byte reader.
#include <cstdint>
#include <string_view>

#include "printing/pdf/TCanal.h"
#include "printing/pdf/TPilaTokens.h"
#include "printing/pdf/TToken.h"

namespace vintara {

// What a jump must put back: position, whether the current byte is already read, and it.
struct TEstadoAlexPDF {
    std::int64_t posicion = 0;
    bool leido = false;
    unsigned char actual = 0;
};

class TALexPDF {
public:
    explicit TALexPDF(TCanal& canal);

    // Next token for the current mode. Throws TEEof at the end of the input and
    // ErrorVintara (with the offset prefix) for anything that is not a token.
    TToken Siguiente();

    void ModoCabecera(bool activo) { cabecera_ = activo; }
    bool Directo() const { return directo_; }
    // Moves to an absolute position. A jump in normal mode drops what the ring held.
    void Saltar(std::int64_t posicion);
    TEstadoAlexPDF Estado() const;
    void Restaurar(const TEstadoAlexPDF& estado);
    // Bytes the next "stream" keyword takes.
    void LongitudStream(std::int64_t longitud) { longitudStream_ = longitud; }

    TCanal& Canal() { return canal_; }
    // Raises the message behind "Error en desplazamiento: <position>. ".
    [[noreturn]] void Error(std::string_view mensaje) const;

    // Switches to direct mode for its lifetime and puts the lexer back as it was.
    class ModoDirecto {
    public:
        explicit ModoDirecto(TALexPDF& lexer);
        ~ModoDirecto();
        ModoDirecto(const ModoDirecto&) = delete;
        ModoDirecto& operator=(const ModoDirecto&) = delete;

    private:
        TALexPDF& lexer_;
        TEstadoAlexPDF estado_;
        bool directoAnterior_;
    };

private:
    TToken Leer();
    TToken LeerSinLimite();
    bool Avanzar();     // reads the next byte into actual_; false at the end
    void AvanzarOFin(); // same, raising TEEof at the end
    void LeerComentario(TToken& t);
    void LeerPalabra(TToken& t);
    void LeerStream(TToken& t);
    void LeerNumero(TToken& t);
    void LeerNombre(TToken& t);

    TCanal& canal_;
    unsigned char actual_ = 0;
    bool leido_ = false;
    bool cabecera_ = false;
    bool directo_ = false;
    std::int64_t longitudStream_ = 0;
    std::int64_t limiteLectura_;
    TPilaTokens pila_;
};

} // namespace vintara
