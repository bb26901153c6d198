#pragma once
// The justification XML: what a participant presents (stored form, one text per
// participant) and, assembled from all of them, the send form. Leaves are read and written
// by their element names (TElementoXml); the classes give the lists of each level.
#include <optional>
#include <string>
#include <string_view>

#include "model/ElementoXml.h"

namespace vintara {

class TJFactura : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
};

class TJNomina : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
};

class TJAjut : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
};

class TJDoc : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
};

class TJCatconany : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    TListaXml<TJFactura> Factures() const { return {Nodo(), "factures", "factura"}; }
    TListaXml<TJNomina> Nomines() const { return {Nodo(), "nomines", "nomina"}; }
};

class TJFase : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    TListaXml<TJCatconany> Pressupost() const { return {Nodo(), "pressupost", "catconany"}; }
};

class TJParticipant : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    TListaXml<TJFase> Fases() const { return {Nodo(), "fases", "fase"}; }
    TListaXml<TJAjut> AltresAjuts() const { return {Nodo(), "altresajuts", "ajut"}; }
};

class TJProjecte : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    TListaXml<TJDoc> Docs() const { return {Nodo(), "docs", "doc"}; }
    TListaXml<TJParticipant> Participants() const {
        return {Nodo(), "participants", "participant"};
    }
};

// Leaves of an ajut, in the order of the eleven columns of the other-aids table.
inline constexpr std::string_view HojasAjut[] = {
    "organisme", "num_exp",     "titol_proj",  "data_solicitud", "cost_previst", "data_concessio",
    "cost_subv", "import_subv", "cost_credit", "import_credit",  "observacions"};

class TXmlJustificacion {
public:
    // The stored-form template: empty codiproj and one empty participant.
    static TXmlJustificacion Nueva();
    // A document whose root is not projectes is treated like one that does not parse.
    static std::optional<TXmlJustificacion> Abrir(std::string_view texto);
    static std::optional<TXmlJustificacion> DesdeXml(TXml xml);

    TElementoXml Projectes() const { return TElementoXml(xml_.Raiz()); }
    TJProjecte Projecte() { return TJProjecte(Projectes().Unico("projecte")); }
    // The first participant of projecte (created when missing).
    TJParticipant Participant();

    // Stored form: the ISO-8859-1 declaration followed by the markup of projectes (UTF-8
    // here; CodificarTextoParticipante turns it into the kept text).
    std::string SerializarAlmacen() const;
    const TXml& Xml() const { return xml_; }

private:
    explicit TXmlJustificacion(TXml xml) : xml_(std::move(xml)) {}
    TXml xml_;
};

} // namespace vintara
