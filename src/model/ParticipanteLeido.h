#pragma once
// A participant's kept text read once into a small read-only tree: its elements, each with
// its name and the text it starts with (what TextoNodo gives), nothing else. It is what the
// print document and the send form read of a participant, so an operation that needs both
// reads each text once, and most texts are read without a libxml2 tree: in one streamed
// pass (TLectorXml), through the tree only when that pass cannot vouch for the text.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

struct TNodoLeido {
    std::string_view nombre;
    std::string_view texto; // UTF-8
    // Nodes of its subtree, itself included: nodes are kept in document order, so its
    // first child follows it and its next sibling comes this many nodes later.
    std::uint32_t tamano = 1;
};
using NodoLeido = const TNodoLeido*;

class TTextoLeido {
public:
    // From the kept text (Base64 of the Windows-1252 bytes): nothing when the text is empty,
    // does not decode or does not parse (what DecodificarTextoParticipante refuses).
    static std::optional<TTextoLeido> Leer(std::string_view base64);
    // The two readings apart (for tests). The streamed one gives nothing when it cannot
    // vouch for the text; the tree one is the reference.
    static std::optional<TTextoLeido> LeerEnFlujo(std::string_view base64);
    static std::optional<TTextoLeido> LeerArbol(std::string_view base64);

    NodoLeido Raiz() const;
    // Every element in document order.
    std::span<const TNodoLeido> Nodos() const;

private:
    struct Datos;
    explicit TTextoLeido(std::unique_ptr<Datos> d);
    std::shared_ptr<const Datos> d_;
};

// The helpers of storage/Xml.h over these nodes, with the same results for the same text:
// the first child of a name, every child of a name, the first child of each name in one
// walk, the element's text. A null node has no children and no text.
NodoLeido BuscarHijo(NodoLeido padre, std::string_view nombre);
std::vector<NodoLeido> Hijos(NodoLeido padre, std::string_view nombre);
std::vector<NodoLeido> PrimerosHijos(NodoLeido padre, std::span<const std::string_view> nombres);
std::string_view VistaTextoNodo(NodoLeido nodo);
std::string TextoNodo(NodoLeido nodo);
std::string_view NombreNodo(NodoLeido nodo);

} // namespace vintara
