#include "printing/EscritorTForms.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "storage/Utilidades/Codificacion.h"
#include "storage/Xml.h"

namespace vintara {
namespace {

constexpr std::string_view CRLF = "\r\n";
// Large enough that the piece's receiver is called seldom, small enough to stay in cache.
constexpr std::size_t Pieza = 64 * 1024;

// The length of a first part of valor no longer than about n that does not end inside a
// UTF-8 sequence, so that each part converts as the whole would.
std::size_t Corte(std::string_view valor, std::size_t n) {
    if (n >= valor.size())
        return valor.size();
    std::size_t c = n;
    while (c > 0 && (static_cast<unsigned char>(valor[c]) & 0xC0) == 0x80)
        --c;
    return c == 0 ? n : c;
}

// The length of the text up to a UTF-8 sequence its end cuts short (the whole text when none
// is cut).
std::size_t FinCompleto(std::string_view v) {
    for (std::size_t atras = 1; atras <= 3 && atras <= v.size(); ++atras) {
        const auto c = static_cast<unsigned char>(v[v.size() - atras]);
        if ((c & 0xC0) == 0x80)
            continue;
        const std::size_t largo = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return largo > atras ? v.size() - atras : v.size();
    }
    return v.size();
}

} // namespace

TEscritorTForms::TEscritorTForms(SalidaTexto salida) : salida_(std::move(salida)) {
    pieza_.reserve(2 * Pieza);
}

void TEscritorTForms::Entregar() {
    if (!pieza_.empty())
        salida_(pieza_);
    pieza_.clear();
}

void TEscritorTForms::Texto(std::string_view utf8) {
    AnadirUtf8ACp1252(pieza_, utf8);
    if (pieza_.size() >= Pieza)
        Entregar();
}

void TEscritorTForms::TextoLargo(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = Corte(utf8.substr(i), Pieza);
        Texto(utf8.substr(i, n));
        i += n;
    }
}

void TEscritorTForms::Linea(std::string_view utf8) {
    Texto(utf8);
    Texto(CRLF);
}

void TEscritorTForms::Empezar() {
    if (empezado_)
        return;
    empezado_ = true;
    Linea("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    Linea("<tforms>");
}

void TEscritorTForms::Pagina(std::string_view texto) {
    Empezar();
    Texto(CRLF);
    TextoLargo(texto);
    Texto(CRLF);
}

void TEscritorTForms::Pagina(const TPaginaConHueco& pagina, std::string_view valor) {
    Pagina(pagina, [valor](char* destino, std::size_t n) mutable {
        n = std::min(n, valor.size());
        valor.copy(destino, n);
        valor.remove_prefix(n);
        return n;
    });
}

void TEscritorTForms::Pagina(const TPaginaConHueco& pagina, const LectorValor& valor) {
    const std::string_view t = pagina.pagina.texto;
    Empezar();
    Texto(CRLF);
    TextoLargo(t.substr(0, pagina.hueco));
    // Each piece read is escaped and converted up to its last whole character; the bytes of
    // a character it cuts wait for the next piece.
    std::string leido(Pieza + 4, '\0'), escapado;
    std::size_t pendiente = 0;
    for (;;) {
        const std::size_t n = valor(leido.data() + pendiente, Pieza);
        const std::string_view v(leido.data(), pendiente + n);
        const std::size_t completo = n == 0 ? v.size() : FinCompleto(v);
        escapado.clear();
        AnadirTextoEscapado(escapado, v.substr(0, completo));
        Texto(escapado);
        pendiente = v.size() - completo;
        std::memmove(leido.data(), leido.data() + completo, pendiente);
        if (n == 0)
            break;
    }
    TextoLargo(t.substr(pagina.hueco));
    Texto(CRLF);
}

void TEscritorTForms::Anexo(TAnexo anexo) {
    anexos_.push_back(std::move(anexo));
}

void TEscritorTForms::Terminar() {
    Empezar();
    Linea("<procedure></procedure>");
    Linea("<workflow>");
    Linea("</workflow>");
    Linea("<instance>");
    Linea("</instance>");
    Linea("<attachments>");
    for (const TAnexo& a : anexos_) {
        Linea("\t<attachment>");
        Linea("\t\t<name>" + a.nombre + "</name>");
        if (a.formato == FormatoB64)
            Linea("\t\t<format>B64</format>");
        else if (a.formato == FormatoZlibB64)
            Linea("\t\t<format>ZLIB_B64</format>");
        Texto("\t\t<data>");
        TextoLargo(a.datos);
        Linea("</data>");
        Linea("\t</attachment>");
    }
    anexos_.clear();
    Linea("</attachments>");
    Linea("<security>");
    Linea(" <signatures>");
    Linea(" </signatures>");
    Linea("</security>");
    Linea("</tforms>");
    Entregar();
}

} // namespace vintara
