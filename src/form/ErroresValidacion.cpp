/*
 * Builds the shown text of each error, takes the document name back out of such a text, and prints
 * the list as an HTML table. TextoError and DocumentoDeError rely on the same separator, which
 * depends on the language, so a text can only be taken apart with the language it was made with.
 */
#include "form/ErroresValidacion.h"

#include "storage/Utilidades/Textos.h"

namespace vintara {
namespace {

// Languages other than "es" get the Catalan form.
std::string_view Separador(std::string_view idioma) {
    // Blanks around the dash: the message and the name never read as one word.
    return idioma == "es" ? " - Solicitud: " : " - Sol·licitud: ";
}

} // namespace

std::string TextoError(std::string_view mensaje, std::string_view documento,
                       std::string_view idioma) {
    std::string t = "[Error] ";
    t += mensaje;
    t += Separador(idioma);
    t += documento;
    return t;
}

std::string DocumentoDeError(std::string_view texto, std::string_view idioma) {
    const std::string_view sep = Separador(idioma);
    // The last separator counts, so a message that itself contains one does not end up in the
    // document name.
    const auto p = texto.rfind(sep);
    return p == std::string_view::npos ? std::string() : std::string(texto.substr(p + sep.size()));
}

void TListaErrores::AnadirError(std::string_view documento, std::string_view mensaje, int fila,
                                std::string_view contenedor, std::string_view control) {
    // A row of 0 or less is stored as empty text, row 3 as "3".
    entradas_.push_back({TextoError(mensaje, documento, idioma_), std::string(control),
                         std::string(contenedor), fila > 0 ? std::to_string(fila) : std::string()});
}

std::string_view PistaErrores(std::string_view idioma) {
    return idioma == "es" ? "Haga doble click para ir al error."
                          : "Faci doble click per anar a l'error.";
}

std::string HtmlErrores(const TListaErrores& lista) {
    std::string h = "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>Errors</title>"
                    "</head><body><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";
    for (const auto& e : lista.Entradas())
        h += "<tr><td>" + EscaparXML(e.texto) + "</td></tr>\n";
    return h + "</table></body></html>\n";
}

bool TListaErrores::Vacia() const {
    return entradas_.empty() || (entradas_.size() == 1 && entradas_[0].texto.empty());
}

} // namespace vintara
