/*
 * Leer and Tiene go through BuscarHijo and add nothing, while Escribir and Unico go through Hijo,
 * which creates the child when it is missing.
 */
#include "model/ElementoXml.h"

namespace vintara {

std::string TElementoXml::Leer(std::string_view hoja) const {
    return TextoNodo(BuscarHijo(nodo_, hoja));
}

void TElementoXml::Escribir(std::string_view hoja, std::string_view valor) {
    PonerTexto(Hijo(nodo_, hoja), valor);
}

bool TElementoXml::Tiene(std::string_view hoja) const {
    return BuscarHijo(nodo_, hoja) != nullptr;
}

NodoXml TElementoXml::Unico(std::string_view nombre) {
    return Hijo(nodo_, nombre);
}

} // namespace vintara
