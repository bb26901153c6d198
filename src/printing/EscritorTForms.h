#pragma once
// The T-FORMS text written as it is made: its declaration and opening, each page as it
// comes, then the attachments and the closing, all in Windows-1252, handed on in pieces so
// that neither the text nor its pages need be held whole.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/PaginaTForms.h"
#include "storage/Utilidades/SalidaTexto.h"

namespace vintara {

// Attachment formats of the T-FORMS text.
inline constexpr int FormatoB64 = 1;
inline constexpr int FormatoZlibB64 = 3;

struct TAnexo {
    std::string nombre;
    int formato = FormatoZlibB64;
    std::string datos; // already encoded as formato says
};

class TEscritorTForms {
public:
    // Nothing reaches salida before the first page or Terminar.
    explicit TEscritorTForms(SalidaTexto salida);
    TEscritorTForms(const TEscritorTForms&) = delete;
    TEscritorTForms& operator=(const TEscritorTForms&) = delete;

    // The next page: its text as TDocumento keeps it (UTF-8).
    void Pagina(std::string_view texto);
    // The next page, valor put in at its hole escaped as element text. valor must be one
    // LargoValorEscapado accepts.
    void Pagina(const TPaginaConHueco& pagina, std::string_view valor);
    // The same for a value read a piece at a time: each call fills up to n bytes, 0 at the
    // end. Pieces may end anywhere, inside a UTF-8 sequence too.
    using LectorValor = std::function<std::size_t(char* destino, std::size_t n)>;
    void Pagina(const TPaginaConHueco& pagina, const LectorValor& valor);
    // Attachments follow the last page, in the order they are given.
    void Anexo(TAnexo anexo);
    // Writes the attachments and the closing; nothing may be written afterwards.
    void Terminar();

private:
    void Empezar();
    void Linea(std::string_view utf8);
    // Converts into the piece, handing the piece on once it is full.
    void Texto(std::string_view utf8);
    // The same for a text of any size, a part at a time.
    void TextoLargo(std::string_view utf8);
    void Entregar();

    SalidaTexto salida_;
    std::string pieza_;
    std::vector<TAnexo> anexos_;
    bool empezado_ = false;
};

} // namespace vintara
