#pragma once
// Thin owner of a libxml2 document. Every parse of this system goes through TXml::Leer,
// which never touches the network, never expands entities and never loads a DTD.
// Element text in memory is UTF-8.
#include <libxml/tree.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Utilidades/Errores.h"

namespace vintara {

// Bytes that are not well-formed XML; the message says why in Catalan.
class ErrorXmlInvalido : public ErrorVintara {
public:
    using ErrorVintara::ErrorVintara;
};

using NodoXml = xmlNodePtr;
struct TRamaXml;
class TDesvioXml;

class TXml {
public:
    // An empty document with the given root element.
    static TXml Nuevo(std::string_view raiz);
    // Throws ErrorXmlInvalido, saying why, when the bytes are not well-formed XML.
    // libxml2's own limits (text node size, depth) stay on: the input may come from outside.
    static TXml Leer(std::string_view bytes);
    // The same without those limits, for the system's own large files only (documents and
    // settings decrypted with the installation's key).
    static TXml LeerPropio(std::string_view bytes);
    // The same from bytes handed over piece by piece (a decrypted document of tens of
    // megabytes is never held whole): leer fills up to n bytes and gives how many, 0 at the
    // end. What it throws reaches the caller.
    static TXml LeerPropio(const std::function<std::size_t(char*, std::size_t)>& leer);
    // Outside input, with libxml2's limits, handed over the same way.
    static TXml Leer(const std::function<std::size_t(char*, std::size_t)>& leer);
    // An own document read as LeerPropio reads it, except the elements `desvio` takes as they
    // open: they and everything in it go to `desvio` as they are read, and the tree never
    // holds them. What `desvio` throws reaches the caller.
    static TXml LeerPropio(const std::function<std::size_t(char*, std::size_t)>& leer,
                           TDesvioXml& desvio);

    // An own document read only as far as the element at `camino` (a name per level below
    // the root, the first child of that name at each, as BuscarHijo finds it): that element
    // and everything in it become a document of their own, and what follows it is never
    // read. The rama is empty when the path ends before it. Throws as LeerPropio when the
    // bytes read are not well-formed.
    static TRamaXml LeerRamaPropia(const std::function<std::size_t(char*, std::size_t)>& leer,
                                   std::span<const std::string_view> camino);

    NodoXml Raiz() const;
    // The whole document, unindented, behind the declaration
    // <?xml version="1.0" encoding="..."?>. The text itself stays UTF-8: callers that store
    // another encoding convert the result with Codificacion.h.
    std::string Serializar(std::string_view codificacion = "UTF-8") const;

    xmlDocPtr doc() const { return doc_.get(); }

private:
    struct Liberar {
        void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
    };
    explicit TXml(xmlDocPtr d) : doc_(d) {}
    static TXml LeerConOpciones(std::string_view bytes, bool propio,
                                const std::function<std::size_t(char*, std::size_t)>* leer,
                                TDesvioXml* desvio = nullptr);
    std::unique_ptr<xmlDoc, Liberar> doc_;
};

// What a parse hands over instead of building it (TXml::LeerPropio with a desvio).
class TDesvioXml {
public:
    virtual ~TDesvioXml() = default;
    // An element named `nombre` opens as the last child of `padre` (built up to here; its
    // earlier siblings whole): true takes it, and all in it, away from the tree.
    virtual bool Tomar(NodoXml padre, std::string_view nombre) = 0;
    // What a taken element holds, in document order, the taken element's own opening first
    // and its closing last. Text comes in pieces; Otro is anything the tree would hold that
    // is neither (a comment, a processing instruction, an entity reference).
    virtual void Abre(std::string_view nombre) = 0;
    virtual void Texto(std::string_view texto) = 0;
    virtual void Otro() = 0;
    virtual void Cierra() = 0;
};

struct TRamaXml {
    std::string raiz; // the root element's name
    std::optional<TXml> rama;
};

// Element helpers: children are found by name, never by position.
NodoXml BuscarHijo(NodoXml padre, std::string_view nombre);
// The child, created empty behind its siblings when missing.
NodoXml Hijo(NodoXml padre, std::string_view nombre);
// Appends a new child element (repeated elements).
NodoXml AnadirHijo(NodoXml padre, std::string_view nombre, std::string_view texto = {});
// Inserts a new child element before the indice-th element child named like it (appends
// when there are fewer).
NodoXml InsertarHijo(NodoXml padre, std::string_view nombre, std::size_t indice);
std::vector<NodoXml> Hijos(NodoXml padre, std::string_view nombre);
// The first child of each name (nullptr when none), found in one walk over the children:
// records with many leaves are read without a search per leaf.
std::vector<NodoXml> PrimerosHijos(NodoXml padre, std::span<const std::string_view> nombres);
// Text of the first child when it is a text node, else empty.
std::string TextoNodo(NodoXml nodo);
// The same without a copy; valid while the node is.
std::string_view VistaTextoNodo(NodoXml nodo);
// Replaces the element's children by one text node (none for an empty text).
void PonerTexto(NodoXml nodo, std::string_view texto);
void QuitarHijos(NodoXml nodo);
std::string NombreNodo(NodoXml nodo);
// The node's markup as the DOM writes it (no formatting).
std::string XmlNodo(NodoXml nodo);
// The same, appended to destino.
void AnadirXmlNodo(std::string& destino, NodoXml nodo);
// Appends the text as the serialiser writes element text ("&", "<", ">" and CR as
// references, everything else as it is), so that markup written by hand reads back as the
// DOM would have written it.
void AnadirTextoEscapado(std::string& destino, std::string_view texto);
// Inner markup of an element written without attributes (or the whole markup when
// mantenerEtiquetas is true).
std::string ContenidoNodo(NodoXml nodo, bool mantenerEtiquetas);

} // namespace vintara
