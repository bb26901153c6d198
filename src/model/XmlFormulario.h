#pragma once
// The project form XML: what the agency approved. One text per participant is kept; the
// expense lines read the budget from it and write back the presented units per country.
#include <optional>
#include <string>
#include <string_view>

#include "model/ElementoXml.h"

namespace vintara {

class TFPais : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
};

class TFCatcon : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    TListaXml<TFPais> Paisos() const { return {Nodo(), "paisos", "pais"}; }
};

class TFFase : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    TListaXml<TFCatcon> Pressupost() const { return {Nodo(), "pressupost", "catcon"}; }
};

class TFParticipant : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    // fases/fase: single children in this schema, created empty when missing.
    TFFase Fase() { return TFFase(Hijo(Unico("fases"), "fase")); }
    // The phase without creating anything (an absent element when there is none).
    TFFase FaseExistente() const { return TFFase(BuscarHijo(BuscarHijo(Nodo(), "fases"), "fase")); }
};

class TFProjecte : public TElementoXml {
public:
    using TElementoXml::TElementoXml;
    TListaXml<TFParticipant> Participants() const {
        return {Nodo(), "participants", "participant"};
    }
};

class TXmlFormulario {
public:
    // A document whose root is not projectes is treated like one that does not parse.
    static std::optional<TXmlFormulario> Abrir(std::string_view texto);
    static std::optional<TXmlFormulario> DesdeXml(TXml xml);

    TElementoXml Projectes() const { return TElementoXml(xml_.Raiz()); }
    TFProjecte Projecte() { return TFProjecte(Projectes().Unico("projecte")); }
    // First participant, or an absent element.
    TFParticipant Participant() { return Projecte().Participants().Elemento(0); }

    // Stored form: the ISO-8859-1 declaration followed by the markup of projectes.
    std::string SerializarAlmacen() const;
    TXml& Xml() { return xml_; }
    const TXml& Xml() const { return xml_; }

private:
    explicit TXmlFormulario(TXml xml) : xml_(std::move(xml)) {}
    TXml xml_;
};

} // namespace vintara
