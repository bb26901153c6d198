#pragma once
// What loading a participant reads from its kept justification text, as plain values: the
// declarations' answers, its other aids, and the first phase's presented lines with their
// invoices and payrolls. Read in one streamed pass without a tree; a text the streamed
// reading cannot vouch for is read through the tree, which gives the same values for every
// text both read, and decides alone about the rest.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

using FilaLeida = std::vector<std::string>;

struct TDatosCatconany {
    std::string categoria, concepte, pais, unitatspresent, costpresentat2, documentacio;
    bool tienePais = false; // a pais element, even empty
    // One row per item, one cell per name of THojasItems ("" names give "").
    std::vector<FilaLeida> facturas, nominas;

    bool operator==(const TDatosCatconany&) const = default;
};

struct TDatosJustificacion {
    // Of the first participant (what TXmlJustificacion::Participant reads).
    std::string haJustificat, auditoria;
    std::vector<FilaLeida> ajuts; // cells in the order of HojasAjut
    bool tieneFase = false;
    // Of its first phase.
    std::string incocupacio;
    std::vector<TDatosCatconany> pressupost;

    bool operator==(const TDatosJustificacion&) const = default;
};

// The leaves kept of each factura and nomina item, one per column: distinct names, at most
// 64, "" for a column that is no leaf.
struct THojasItems {
    std::span<const std::string_view> factura, nomina;
};

// From the kept text (Base64 of the Windows-1252 bytes): nothing when the text is empty,
// does not decode, does not parse or is not a justification (what DecodificarTextoParticipante
// and TXmlJustificacion::DesdeXml refuse).
std::optional<TDatosJustificacion> LeerDatosJustificacion(std::string_view base64,
                                                          const THojasItems& hojas);
// The two readings apart (for tests). The streamed one gives nothing when it cannot vouch
// for the text; the tree one is the reference.
std::optional<TDatosJustificacion> LeerDatosJustificacionEnFlujo(std::string_view base64,
                                                                 const THojasItems& hojas);
std::optional<TDatosJustificacion> LeerDatosJustificacionArbol(std::string_view base64,
                                                               const THojasItems& hojas);

} // namespace vintara
