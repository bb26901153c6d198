#pragma once
// The project data received from the agency, normalised once when a new justification is
// created: project and participant leaves copied in a fixed order (lopd dropped), budget
// lines ordered by category and concept, countries with approved units kept and sorted.
#include <string>

#include "storage/Xml.h"

namespace vintara {

// Throws ErrorVintara when a country's approved units are not an integer, or when the
// document element is not projectes with a projecte; the received document is not changed.
TXml NormalizarProyecto(const TXml& recibido);

// The kept text of one normalised participant: the ISO-8859-1 declaration,
// "<projectes><projecte><participants>", its markup, "</participants></projecte></projectes>",
// as Base64 of the Windows-1252 bytes.
std::string TextoFormularioParticipante(NodoXml participant);

} // namespace vintara
