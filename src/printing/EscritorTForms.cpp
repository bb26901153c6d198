#include "printing/EscritorTForms.h"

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
    const std::string_view t = pagina.pagina.texto;
    Empezar();
    Texto(CRLF);
    TextoLargo(t.substr(0, pagina.hueco));
    std::string escapado;
    for (std::size_t i = 0; i < valor.size();) {
        const std::size_t n = Corte(valor.substr(i), Pieza);
        escapado.clear();
        AnadirTextoEscapado(escapado, valor.substr(i, n));
        Texto(escapado);
        i += n;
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
