#pragma once
// The error list: what validation found, in the order found, each entry carrying where the
// user should be taken (control, the expense frame's tab holding it, the participant's row).
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

struct TEntradaError {
    std::string texto;      // shown text
    std::string control;    // control to go to
    std::string contenedor; // tab of the expense frame holding it, or empty
    std::string fila;       // participant row as decimal text, or empty
};

class TListaErrores {
public:
    // "cat" or "es": decides the document part of the shown text.
    void FijarIdioma(std::string_view idioma) { idioma_ = std::string(idioma); }
    const std::string& Idioma() const { return idioma_; }

    // fila 0 means no participant row.
    void AnadirError(std::string_view documento, std::string_view mensaje, int fila,
                     std::string_view contenedor, std::string_view control);
    void LimpiarErrores() { entradas_.clear(); }

    // Empty also when the only entry has no text (the grid's single blank row).
    bool Vacia() const;
    const std::vector<TEntradaError>& Entradas() const { return entradas_; }

private:
    std::string idioma_ = "cat";
    std::vector<TEntradaError> entradas_;
};

// Hint of a non-empty row of the error list window.
std::string_view PistaErrores(std::string_view idioma);
// The printed list ("errores.html"): one table row per shown text.
std::string HtmlErrores(const TListaErrores& lista);

// "[Error] " + message + "-Sol·licitud: " (or "-Solicitud: ") + document.
std::string TextoError(std::string_view mensaje, std::string_view documento,
                       std::string_view idioma);
// The document name a shown text refers to; empty when the text has no document part.
std::string DocumentoDeError(std::string_view texto, std::string_view idioma);

} // namespace vintara
