#include "form/ErroresValidacion.h"

namespace vintara {
namespace {

std::string_view Separador(std::string_view idioma) {
    return idioma == "es" ? "-Solicitud: " : "-Sol·licitud: ";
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
    const auto p = texto.rfind(sep);
    return p == std::string_view::npos ? std::string() : std::string(texto.substr(p + sep.size()));
}

void TListaErrores::AnadirError(std::string_view documento, std::string_view mensaje, int fila,
                                std::string_view contenedor, std::string_view control) {
    entradas_.push_back({TextoError(mensaje, documento, idioma_), std::string(control),
                         std::string(contenedor), fila > 0 ? std::to_string(fila) : std::string()});
}

bool TListaErrores::Vacia() const {
    return entradas_.empty() || (entradas_.size() == 1 && entradas_[0].texto.empty());
}

} // namespace vintara
