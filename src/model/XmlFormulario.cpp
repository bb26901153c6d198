/*
 * Parses a stored project form and tests its root name before the private constructor is reached,
 * so an object handed out has projectes as its root.
 */
#include "model/XmlFormulario.h"

#include "model/TextoParticipante.h"

namespace vintara {

std::optional<TXmlFormulario> TXmlFormulario::DesdeXml(TXml xml) {
    if (NombreNodo(xml.Raiz()) != "projectes")
        return std::nullopt;
    return TXmlFormulario(std::move(xml));
}

// Whatever std::exception the parser throws becomes nullopt, so callers have one failure to test.
std::optional<TXmlFormulario> TXmlFormulario::Abrir(std::string_view texto) {
    try {
        return DesdeXml(TXml::Leer(texto));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string TXmlFormulario::SerializarAlmacen() const {
    return std::string(DeclaracionLatin1) + XmlNodo(xml_.Raiz());
}

} // namespace vintara
