/*
 * Builds a participant's justification from a fixed template or from kept text, and writes it back
 * in stored form. Only text from outside has its root tested; the template goes straight to the
 * constructor.
 */
#include "model/XmlJustificacion.h"

#include "model/TextoParticipante.h"

namespace vintara {

namespace {
// Nueva parses this without a root test, so the root must stay projectes.
constexpr std::string_view kPlantilla = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                        "<projectes><projecte><codiproj/><participants>"
                                        "<participant/></participants></projecte></projectes>";
}

TXmlJustificacion TXmlJustificacion::Nueva() {
    return TXmlJustificacion(TXml::Leer(kPlantilla));
}

std::optional<TXmlJustificacion> TXmlJustificacion::DesdeXml(TXml xml) {
    if (NombreNodo(xml.Raiz()) != "projectes")
        return std::nullopt;
    return TXmlJustificacion(std::move(xml));
}

std::optional<TXmlJustificacion> TXmlJustificacion::Abrir(std::string_view texto) {
    try {
        return DesdeXml(TXml::Leer(texto));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reuses participant zero when there is one, so repeated calls do not pile up participants.
TJParticipant TXmlJustificacion::Participant() {
    auto lista = Projecte().Participants();
    return lista.Cuenta() > 0 ? lista.Elemento(0) : lista.Anadir();
}

std::string TXmlJustificacion::SerializarAlmacen() const {
    return std::string(DeclaracionLatin1) + XmlNodo(xml_.Raiz());
}

} // namespace vintara
