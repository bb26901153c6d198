/*
 * Reads, edits and writes XML trees on top of libxml2. The Leer and LeerPropio overloads meet in
 * LeerConOpciones, which builds a whole tree from memory or a callback and can divert chosen
 * elements to a TDesvioXml through wrapped SAX handlers. LeerRamaPropia instead streams with
 * TLectorRama and copies one branch out. libxml2 is C, so exceptions from callbacks are parked in
 * TFuente or TEstadoDesvio and rethrown once control is back in C++. The free functions work on
 * bare nodes that their document owns, and text leaves through AnadirXmlNodo, on which Serializar,
 * XmlNodo and ContenidoNodo rest.
 */
#include "storage/Xml.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlsave.h>

#include <array>
#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}
std::string S(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// No outside resource is ever fetched, whatever a document declares.
xmlParserInputPtr SinEntidadesExternas(const char*, const char*, xmlParserCtxtPtr) {
    // A null input makes libxml2 treat the external entity as unavailable.
    return nullptr;
}

// Keeps the first error (the cause; what follows it is its consequence): its code and line,
// not its strings, which belong to libxml2.
void AnotarPrimero(void* destino, xmlErrorPtr e) {
    auto* m = static_cast<std::optional<xmlError>*>(destino);
    // Later errors are ignored, so XmlInvalido reports the cause even when the parser goes on to
    // complain about its effects.
    if (!*m && e) {
        *m = *e;
        (*m)->message = (*m)->file = (*m)->str1 = (*m)->str2 = (*m)->str3 = nullptr;
        (*m)->node = (*m)->ctxt = nullptr;
    }
}

// Must run before a parse. The entity loader is process-wide, so it also applies to other users of
// libxml2 in the same process; call_once keeps concurrent first parses from racing on the set-up.
void Inicializar() {
    static std::once_flag una;
    std::call_once(una, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(SinEntidadesExternas);
    });
}

} // namespace

TXml TXml::Nuevo(std::string_view raiz) {
    Inicializar();
    xmlDocPtr d = xmlNewDoc(X("1.0"));
    // raiz need not end in a zero byte, which libxml2 requires, hence the temporary string. It
    // lives until the call returns, and libxml2 keeps its own copy of the name.
    xmlNodePtr r = xmlNewDocNode(d, nullptr, X(std::string(raiz).c_str()), nullptr);
    xmlDocSetRootElement(d, r);
    // From here the TXml owns the document and frees it, with all its nodes.
    return TXml(d);
}

TXml TXml::Leer(std::string_view bytes) {
    return LeerConOpciones(bytes, false, nullptr);
}

TXml TXml::LeerPropio(std::string_view bytes) {
    return LeerConOpciones(bytes, true, nullptr);
}

TXml TXml::LeerPropio(const std::function<std::size_t(char*, std::size_t)>& leer) {
    // The empty view is a placeholder: a non-null leer makes LeerConOpciones read from the
    // callback and ignore bytes.
    return LeerConOpciones({}, true, &leer);
}

TXml TXml::Leer(const std::function<std::size_t(char*, std::size_t)>& leer) {
    return LeerConOpciones({}, false, &leer);
}

TXml TXml::LeerPropio(const std::function<std::size_t(char*, std::size_t)>& leer,
                      TDesvioXml& desvio) {
    return LeerConOpciones({}, true, &leer, &desvio);
}

namespace {

constexpr char kSinMemoria[] = "No hi ha memòria per llegir el document XML.";

// Why the bytes are not XML, in the user's words: libxml2's own message is English.
// Nothing (no error): nothing was there.
ErrorXmlInvalido XmlInvalido(const xmlError* e) {
    std::string causa = "el document és buit";
    if (e != nullptr) {
        switch (e->code) {
        case XML_ERR_DOCUMENT_EMPTY: // libxml2 says so of empty and of non-XML bytes alike
        case XML_ERR_DOCUMENT_START:
            causa = "és buit o no comença amb cap etiqueta XML";
            break;
        case XML_ERR_DOCUMENT_END:
            causa = "hi ha contingut després del final del document";
            break;
        case XML_ERR_TAG_NOT_FINISHED:
        case XML_ERR_GT_REQUIRED:
        case XML_ERR_LTSLASH_REQUIRED:
        case XML_ERR_EQUAL_REQUIRED:
            causa = "s'acaba abans de tancar-se";
            break;
        case XML_ERR_TAG_NAME_MISMATCH:
            causa = "una etiqueta es tanca amb un nom diferent del que l'obre";
            break;
        case XML_ERR_INVALID_CHAR:
        case XML_ERR_INVALID_ENCODING:
        case XML_ERR_UNSUPPORTED_ENCODING:
        case XML_ERR_INVALID_CHARREF:
            causa = "conté caràcters que no són vàlids en la seva codificació";
            break;
        case XML_ERR_NAME_REQUIRED:
        case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
        case XML_ERR_ATTRIBUTE_REDEFINED:
            causa = "una etiqueta està mal formada";
            break;
        case XML_ERR_UNDECLARED_ENTITY:
        case XML_WAR_UNDECLARED_ENTITY:
            causa = "fa servir una entitat que no està declarada";
            break;
        case XML_ERR_NO_MEMORY:
            // Returns at once, without the "not valid XML" opening or a line number, because
            // running out of memory says nothing about the document.
            return ErrorXmlInvalido(kSinMemoria);
        default:
            causa = "té un error de format (codi " + std::to_string(e->code) + ")";
            break;
        }
        // A line of 0 means libxml2 knew no position, so none is shown.
        if (e->line > 0)
            causa += " (línia " + std::to_string(e->line) + ")";
    }
    return ErrorXmlInvalido("El document no és un XML vàlid: " + causa + ".");
}

// What LeerFuente receives as its context: the caller's reader, not owned, and the exception it
// threw, if any. It must outlive the parser or reader that was given its address.
struct TFuente {
    const std::function<std::size_t(char*, std::size_t)>* leer;
    std::exception_ptr error;
};

// Nothing may be thrown through libxml2: the error is kept and raised after the parse.
int LeerFuente(void* contexto, char* destino, int largo) {
    auto* f = static_cast<TFuente*>(contexto);
    try {
        // The count goes straight back to libxml2: 0 ends the input, and leer must never claim
        // more than the largo bytes it was offered.
        return static_cast<int>((*f->leer)(destino, static_cast<std::size_t>(largo)));
    } catch (...) {
        f->error = std::current_exception();
        // A negative count tells libxml2 that the read failed. That may also raise an XML error,
        // which is why callers look at f->error first.
        return -1;
    }
}

// The tree builder's own handlers, in front of which a desvio takes what it asks for. Nothing
// may be thrown through libxml2: what the desvio throws stops the parse and is raised after.
struct TEstadoDesvio {
    // Copy of the handlers as they were before InstalarDesvio replaced them; calling these is what
    // builds the tree.
    xmlSAXHandler arbol;
    TDesvioXml* desvio = nullptr;
    int dentro = 0; // depth inside a taken element; 0 while the tree is being built
    std::exception_ptr error;
};

// Common frame of the wrapped handlers: finds the state through the parser's _private pointer,
// runs f and keeps what it throws.
template <typename F> void Desviar(void* ctx, F&& f) {
    auto* c = static_cast<xmlParserCtxtPtr>(ctx);
    auto& e = *static_cast<TEstadoDesvio*>(c->_private);
    // Callbacks that still arrive after a failure do nothing, so the first exception is the one
    // kept and the desvio is not called again.
    if (e.error)
        return;
    try {
        f(c, e);
    } catch (...) {
        e.error = std::current_exception();
        xmlStopParser(c);
    }
}

// The text libxml2 passes has a length and no guaranteed terminator, and it is valid during the
// callback only; a desvio that wants to keep it must copy it.
std::string_view Vista(const xmlChar* s, int largo) {
    return {reinterpret_cast<const char*>(s), static_cast<std::size_t>(largo)};
}

// Decides where an element goes. The desvio receives the local name alone: prefix, namespaces and
// attributes of a taken element are not handed over.
void AbreDesviado(void* ctx, const xmlChar* local, const xmlChar* prefijo, const xmlChar* uri,
                  int nns, const xmlChar** ns, int na, int nd, const xmlChar** atributos) {
    Desviar(ctx, [&](xmlParserCtxtPtr c, TEstadoDesvio& e) {
        const std::string_view nombre = reinterpret_cast<const char*>(local);
        // Tomar is asked only while the tree is being built, so the descendants of a taken element
        // follow it without a question. c->node is the open parent; it is null for the root, which
        // therefore always stays in the tree.
        if (e.dentro == 0 && (c->node == nullptr || !e.desvio->Tomar(c->node, nombre))) {
            e.arbol.startElementNs(ctx, local, prefijo, uri, nns, ns, na, nd, atributos);
            return;
        }
        // Counts each opening below a taken element too. For a taken <a><b/></a> dentro goes 1, 2,
        // then back to 1 at the end of b and 0 at the end of a, where the tree resumes.
        ++e.dentro;
        e.desvio->Abre(nombre);
    });
}

void CierraDesviado(void* ctx, const xmlChar* local, const xmlChar* prefijo, const xmlChar* uri) {
    Desviar(ctx, [&](xmlParserCtxtPtr, TEstadoDesvio& e) {
        // At depth 0 the closing element is one the tree builder opened, so the builder must close
        // it; otherwise its stack of open nodes would no longer match the document.
        if (e.dentro == 0) {
            e.arbol.endElementNs(ctx, local, prefijo, uri);
            return;
        }
        --e.dentro;
        e.desvio->Cierra();
    });
}

void TextoDesviado(void* ctx, const xmlChar* texto, int largo) {
    Desviar(ctx, [&](xmlParserCtxtPtr, TEstadoDesvio& e) {
        if (e.dentro > 0)
            e.desvio->Texto(Vista(texto, largo));
        else if (e.arbol.characters)
            e.arbol.characters(ctx, texto, largo);
    });
}

// Differs from TextoDesviado only outside a taken element, where the blank must reach the
// builder's own blank handler. Inside one, blanks are text like any other.
void BlancoDesviado(void* ctx, const xmlChar* texto, int largo) {
    Desviar(ctx, [&](xmlParserCtxtPtr, TEstadoDesvio& e) {
        if (e.dentro > 0)
            e.desvio->Texto(Vista(texto, largo));
        else if (e.arbol.ignorableWhitespace)
            e.arbol.ignorableWhitespace(ctx, texto, largo);
    });
}

// Inside a taken element the comment's content is dropped and the desvio learns only that
// something other than text or an element stood there.
void ComentarioDesviado(void* ctx, const xmlChar* texto) {
    Desviar(ctx, [&](xmlParserCtxtPtr, TEstadoDesvio& e) {
        if (e.dentro > 0)
            e.desvio->Otro();
        else if (e.arbol.comment)
            e.arbol.comment(ctx, texto);
    });
}

void InstruccionDesviada(void* ctx, const xmlChar* destino, const xmlChar* datos) {
    Desviar(ctx, [&](xmlParserCtxtPtr, TEstadoDesvio& e) {
        if (e.dentro > 0)
            e.desvio->Otro();
        else if (e.arbol.processingInstruction)
            e.arbol.processingInstruction(ctx, destino, datos);
    });
}

void ReferenciaDesviada(void* ctx, const xmlChar* nombre) {
    Desviar(ctx, [&](xmlParserCtxtPtr, TEstadoDesvio& e) {
        if (e.dentro > 0)
            e.desvio->Otro();
        else if (e.arbol.reference)
            e.arbol.reference(ctx, nombre);
    });
}

// Inside a taken element CDATA is handed over as ordinary text, so the desvio cannot tell the two
// apart.
void CdataDesviado(void* ctx, const xmlChar* texto, int largo) {
    Desviar(ctx, [&](xmlParserCtxtPtr, TEstadoDesvio& e) {
        if (e.dentro > 0)
            e.desvio->Texto(Vista(texto, largo));
        else if (e.arbol.cdataBlock)
            e.arbol.cdataBlock(ctx, texto, largo);
    });
}

// Call it before the parse starts. Both estado and desvio are held by address and must last until
// the parse ends.
void InstalarDesvio(xmlParserCtxtPtr ctx, TEstadoDesvio& estado, TDesvioXml& desvio) {
    // Copied before any handler is replaced: taken afterwards, arbol would hold the wrappers and
    // each would call itself without end.
    estado.arbol = *ctx->sax;
    estado.desvio = &desvio;
    ctx->_private = &estado;
    xmlSAXHandler& h = *ctx->sax;
    h.startElementNs = AbreDesviado;
    h.endElementNs = CierraDesviado;
    h.characters = TextoDesviado;
    // The same handler for both, as the builder has them: the parser then never asks
    // whether a blank is ignorable.
    h.ignorableWhitespace = estado.arbol.ignorableWhitespace == estado.arbol.characters
                                ? TextoDesviado
                                : BlancoDesviado;
    h.comment = ComentarioDesviado;
    h.processingInstruction = InstruccionDesviada;
    h.reference = ReferenciaDesviada;
    h.cdataBlock = CdataDesviado;
}

} // namespace

// Shared by the overloads of Leer and LeerPropio. Reads from bytes when leer is null, else from
// leer; either way the parser is freed and the error handler removed before an outcome of the
// parse is returned or thrown.
TXml TXml::LeerConOpciones(std::string_view bytes, bool propio,
                           const std::function<std::size_t(char*, std::size_t)>* leer,
                           TDesvioXml* desvio) {
    Inicializar();
    // xmlCtxtReadMemory takes its length as an int, so a larger size would not survive the cast
    // below.
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        throw ErrorVintara("El document XML és massa gran.");
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    if (ctx == nullptr)
        throw ErrorVintara(kSinMemoria);
    TEstadoDesvio estado;
    if (desvio)
        InstalarDesvio(ctx, estado, *desvio);
    std::optional<xmlError> primero;
    // The handler is per-thread state of libxml2 and points at a local variable, so it has to be
    // cleared before this function ends.
    xmlSetStructuredErrorFunc(&primero, AnotarPrimero);
    // Large own documents are legitimate (XML_PARSE_HUGE); outside input keeps libxml2's
    // limits. Entities stay unexpanded and neither the network nor a DTD is touched.
    const int opciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                         XML_PARSE_NOCDATA | (propio ? XML_PARSE_HUGE : 0);
    TFuente fuente{leer, nullptr};
    xmlDocPtr d =
        leer == nullptr
            ? xmlCtxtReadMemory(ctx, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                opciones)
            : xmlCtxtReadIO(ctx, LeerFuente, nullptr, &fuente, nullptr, nullptr, opciones);
    // Checked before the tree: a failed read also looks like a broken document, and the caller
    // should get its own exception rather than ErrorXmlInvalido. A partly built tree is released
    // first.
    if (fuente.error) {
        if (d)
            xmlFreeDoc(d);
        xmlFreeParserCtxt(ctx);
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        std::rethrow_exception(fuente.error);
    }
    // xmlStopParser leaves a parse that looks failed as well, so the desvio's exception takes
    // precedence over any XML error.
    if (estado.error) {
        if (d)
            xmlFreeDoc(d);
        xmlFreeParserCtxt(ctx);
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        std::rethrow_exception(estado.error);
    }
    std::optional<ErrorXmlInvalido> error;
    if (d == nullptr || xmlDocGetRootElement(d) == nullptr) {
        // Built while ctx is still alive, since the fallback error belongs to it; it is thrown
        // only after ctx has been freed.
        error = XmlInvalido(primero ? &*primero : xmlCtxtGetLastError(ctx));
        if (d)
            xmlFreeDoc(d);
        d = nullptr;
    }
    xmlFreeParserCtxt(ctx);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (error)
        throw *error;
    return TXml(d);
}

namespace {

// Forward-only reader over a TFuente. It holds one position at a time and moves it with Avanzar;
// the query methods describe the node at that position, so the first Avanzar must come before
// them.
class TLectorRama {
public:
    explicit TLectorRama(TFuente& fuente)
        : r_(xmlReaderForIO(LeerFuente, nullptr, &fuente, nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                XML_PARSE_NOCDATA | XML_PARSE_HUGE)),
          fuente_(fuente) {
        if (r_ == nullptr)
            throw ErrorVintara(kSinMemoria);
        // The reader stores the address of error_, another reason why this object cannot be
        // copied: a copy would share that pointer and free r_ twice.
        xmlTextReaderSetStructuredErrorHandler(r_, AnotarPrimero, &error_);
    }
    ~TLectorRama() { xmlFreeTextReader(r_); }
    TLectorRama(const TLectorRama&) = delete;
    TLectorRama& operator=(const TLectorRama&) = delete;

    // The next node in document order; with saltar, the next after the present one's subtree.
    // False at the end of the document.
    bool Avanzar(bool saltar = false) {
        const int k = saltar ? xmlTextReaderNext(r_) : xmlTextReaderRead(r_);
        // The source is checked even when libxml2 reports success, because a parked exception must
        // not be mistaken for a node or for the end of the input.
        if (k < 0 || fuente_.error)
            Fallar();
        return k == 1;
    }
    bool Elemento() const { return xmlTextReaderNodeType(r_) == XML_READER_TYPE_ELEMENT; }
    bool Final() const { return xmlTextReaderNodeType(r_) == XML_READER_TYPE_END_ELEMENT; }
    // True for <a/>, which produces no closing node. <a></a> is not empty in this sense and does
    // produce one, so code that waits for Final has to test this first.
    bool Vacio() const { return xmlTextReaderIsEmptyElement(r_) == 1; }
    // The root is at 0 and its children at 1; a closing node has the depth of its opening one.
    int Nivel() const { return xmlTextReaderDepth(r_); }
    std::string Nombre() const { return S(xmlTextReaderConstName(r_)); }
    // The present element and everything in it, copied into a document of its own.
    xmlDocPtr Copiar() {
        xmlNodePtr n = xmlTextReaderExpand(r_);
        if (n == nullptr || fuente_.error)
            Fallar();
        xmlDocPtr d = xmlNewDoc(X("1.0"));
        xmlNodePtr c = d ? xmlDocCopyNode(n, d, 1) : nullptr;
        if (c == nullptr) {
            xmlFreeDoc(d);
            throw ErrorVintara(kSinMemoria);
        }
        xmlDocSetRootElement(d, c);
        return d;
    }

private:
    [[noreturn]] void Fallar() const {
        // The source's own exception goes first, as the XML error would be just its consequence.
        if (fuente_.error)
            std::rethrow_exception(fuente_.error);
        throw XmlInvalido(error_ ? &*error_ : nullptr);
    }
    xmlTextReaderPtr r_;
    TFuente& fuente_;
    std::optional<xmlError> error_;
};

} // namespace

// For the path {"a","b"} in <r><x><b/></x><a><b>1</b></a></r>: x at depth 1 is not "a" and is
// skipped whole, a matches and makes dentro 1, and b at depth 2 matches the last name and is
// copied. The b inside x is never compared.
TRamaXml TXml::LeerRamaPropia(const std::function<std::size_t(char*, std::size_t)>& leer,
                              std::span<const std::string_view> camino) {
    Inicializar();
    // Declared before the reader, and so destroyed after it, because the reader keeps its address.
    TFuente fuente{&leer, nullptr};
    TLectorRama r(fuente);
    TRamaXml rama;
    bool hay = r.Avanzar();
    // Passes over what may stand before the root, such as comments or processing instructions.
    while (hay && !r.Elemento())
        hay = r.Avanzar();
    if (!hay)
        throw XmlInvalido(nullptr);
    rama.raiz = r.Nombre();
    // An empty path names the root itself, so the whole document is copied.
    if (camino.empty()) {
        rama.rama = TXml(r.Copiar());
        return rama;
    }
    // <r/> has no closing node to stop the loop below; it has no children either, so the answer is
    // already known.
    if (r.Vacio())
        return rama;
    // Inside the element `dentro` levels down the path, looking among its children for
    // camino[dentro].
    std::size_t dentro = 0;
    hay = r.Avanzar();
    while (hay) {
        const auto nivel = static_cast<std::size_t>(r.Nivel());
        // This closes the element being searched. The search does not go back to a later sibling
        // of an element already entered: the first match at each level is final.
        if (r.Final() && nivel == dentro)
            return rama; // its children ran out first
        if (r.Elemento() && nivel == dentro + 1) {
            if (r.Nombre() == camino[dentro]) {
                if (dentro + 1 == camino.size()) {
                    rama.rama = TXml(r.Copiar());
                    return rama;
                }
                // The path continues below an element written as <a/>, which can hold nothing.
                if (r.Vacio())
                    return rama;
                ++dentro;
            } else if (!r.Vacio()) {
                // The reader now stands on a node not yet examined, so the loop restarts without
                // advancing; a second step would miss a matching sibling placed right after the
                // skipped one.
                hay = r.Avanzar(true); // lands on what follows its subtree
                continue;
            }
        }
        hay = r.Avanzar();
    }
    // Reached when the input ends before the element being searched has closed.
    throw ErrorXmlInvalido("El document no és un XML vàlid: s'acaba abans de tancar-se.");
}

NodoXml TXml::Raiz() const {
    return xmlDocGetRootElement(doc_.get());
}

std::string TXml::Serializar(std::string_view codificacion) const {
    std::string out = "<?xml version=\"1.0\" encoding=\"" + std::string(codificacion) + "\"?>";
    // AnadirXmlNodo writes no declaration of its own, so the one above is not doubled.
    AnadirXmlNodo(out, Raiz());
    return out;
}

// Compares the local name and looks at direct children only. A null padre gives null, so look-ups
// can be chained and tested once at the end.
NodoXml BuscarHijo(NodoXml padre, std::string_view nombre) {
    if (padre == nullptr)
        return nullptr;
    for (xmlNodePtr n = padre->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nombre == reinterpret_cast<const char*>(n->name))
            return n;
    return nullptr;
}

// Unlike BuscarHijo, needs a real padre: a missing child is created under it.
NodoXml Hijo(NodoXml padre, std::string_view nombre) {
    if (NodoXml n = BuscarHijo(padre, nombre))
        return n;
    return AnadirHijo(padre, nombre);
}

NodoXml AnadirHijo(NodoXml padre, std::string_view nombre, std::string_view texto) {
    xmlNodePtr n = xmlNewDocNode(padre->doc, nullptr, X(std::string(nombre).c_str()), nullptr);
    xmlAddChild(padre, n);
    // Text is set here and not through xmlNewDocNode, whose content argument would read an "&" as
    // the start of an entity reference.
    PonerTexto(n, texto);
    return n;
}

// indice counts only the children with this name. With children a, b, a, inserting "a" at 1 puts
// it between b and the second a; at 2 or more it goes to the end.
NodoXml InsertarHijo(NodoXml padre, std::string_view nombre, std::size_t indice) {
    const std::vector<NodoXml> hermanos = Hijos(padre, nombre);
    if (indice >= hermanos.size())
        return AnadirHijo(padre, nombre);
    xmlNodePtr n = xmlNewDocNode(padre->doc, nullptr, X(std::string(nombre).c_str()), nullptr);
    xmlAddPrevSibling(hermanos[indice], n);
    return n;
}

std::vector<NodoXml> Hijos(NodoXml padre, std::string_view nombre) {
    std::vector<NodoXml> v;
    if (padre == nullptr)
        return v;
    for (xmlNodePtr n = padre->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nombre == reinterpret_cast<const char*>(n->name))
            v.push_back(n);
    return v;
}

// The result runs parallel to nombres. For {"b","a"} over children a, b, a it holds the b and then
// the first a. The names must differ: a repeated one fills just its first slot, and the other
// stays null.
std::vector<NodoXml> PrimerosHijos(NodoXml padre, std::span<const std::string_view> nombres) {
    std::vector<NodoXml> r(nombres.size(), nullptr);
    for (xmlNodePtr n = padre ? padre->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const std::string_view nombre = reinterpret_cast<const char*>(n->name);
        for (std::size_t i = 0; i < nombres.size(); ++i)
            if (nombres[i] == nombre) {
                if (r[i] == nullptr)
                    r[i] = n;
                break;
            }
    }
    return r;
}

std::string TextoNodo(NodoXml nodo) {
    return std::string(VistaTextoNodo(nodo));
}

// Only the first child counts: <a>x<!--c-->y</a> gives "x", and an element that starts with a
// comment gives nothing. PonerTexto and QuitarHijos on the node end the life of the view.
std::string_view VistaTextoNodo(NodoXml nodo) {
    if (nodo == nullptr || nodo->children == nullptr || nodo->children->type != XML_TEXT_NODE ||
        nodo->children->content == nullptr)
        return {};
    return reinterpret_cast<const char*>(nodo->children->content);
}

void QuitarHijos(NodoXml nodo) {
    xmlNodePtr n = nodo->children;
    while (n) {
        // Read before the node is freed, since its next pointer goes with it.
        xmlNodePtr sig = n->next;
        // xmlFreeNode does not detach a node, so without this the parent would keep a pointer to
        // freed memory.
        xmlUnlinkNode(n);
        xmlFreeNode(n);
        n = sig;
    }
}

// texto must not be a view of this node's own text, as VistaTextoNodo gives it: the old children
// are freed before texto is read.
void PonerTexto(NodoXml nodo, std::string_view texto) {
    QuitarHijos(nodo);
    if (!texto.empty()) {
        // libxml2 copies exactly that many bytes: no terminated copy of a large text first.
        xmlNodePtr t = xmlNewDocTextLen(nodo->doc, reinterpret_cast<const xmlChar*>(texto.data()),
                                        static_cast<int>(texto.size()));
        xmlAddChild(nodo, t);
    }
}

std::string NombreNodo(NodoXml nodo) {
    return nodo ? S(nodo->name) : std::string();
}

namespace {
// Output callback for xmlSaveToIO; returning largo tells libxml2 that all the bytes were taken.
int AnadirAlTexto(void* destino, const char* bytes, int largo) {
    static_cast<std::string*>(destino)->append(bytes, static_cast<std::size_t>(largo));
    return largo;
}
} // namespace

void AnadirXmlNodo(std::string& destino, NodoXml nodo) {
    if (nodo == nullptr)
        return;
    // Always UTF-8 characters as they are (never character references), whatever the
    // document declared: the text stays the in-memory form. Written straight behind what
    // destino holds: a document of tens of megabytes is not copied between buffers.
    xmlSaveCtxtPtr ctx =
        xmlSaveToIO(AnadirAlTexto, nullptr, &destino, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    xmlSaveTree(ctx, nodo);
    // Closing flushes what libxml2 still holds in its buffer, so destino is complete only after
    // this call.
    xmlSaveClose(ctx);
}

// Alternates between a stretch of plain bytes and one reference. For "a<b" it buffers "a", then
// "&lt;", then "b". Quotes are left alone, so the result suits element text and not attribute
// values.
void AnadirTextoEscapado(std::string& destino, std::string_view texto) {
    // Markup written by hand (the send form) is escaped whole into a page: a tag every few
    // bytes. Short stretches and references gather in a small buffer appended at once, so
    // the common byte costs one look-up and no call; long stretches are appended directly.
    static constexpr std::array<unsigned char, 256> referencia = [] {
        // Each entry is an index into referencias; 0 means the byte is written as it is.
        std::array<unsigned char, 256> t{};
        t['&'] = 1;
        t['<'] = 2;
        t['>'] = 3;
        t['\r'] = 4;
        return t;
    }();
    static constexpr std::string_view referencias[] = {"", "&amp;", "&lt;", "&gt;", "&#13;"};
    constexpr std::size_t Tramo = 64;
    char buffer[4096];
    std::size_t lleno = 0;
    const char* const datos = texto.data();
    const std::size_t largo = texto.size();
    for (std::size_t i = 0; i < largo;) {
        std::size_t j = i;
        // The cast keeps bytes above 127, such as those of UTF-8 letters, from becoming negative
        // indexes where char is signed.
        while (j < largo && referencia[static_cast<unsigned char>(datos[j])] == 0)
            ++j;
        // The 5 reserves room for the longest reference. With lleno at 4050, a stretch of 41 and
        // its reference end exactly at 4096, while one of 42 forces a flush. A long stretch also
        // flushes first, so that it lands behind the bytes already gathered.
        if (j - i >= Tramo || lleno + (j - i) + 5 > sizeof buffer) {
            destino.append(buffer, lleno);
            lleno = 0;
        }
        if (j - i >= Tramo) {
            destino.append(datos + i, j - i);
        } else {
            std::memcpy(buffer + lleno, datos + i, j - i);
            lleno += j - i;
        }
        // The text ended without a special byte, so there is no datos[j] to look up.
        if (j == largo)
            break;
        const std::string_view r = referencias[referencia[static_cast<unsigned char>(datos[j])]];
        std::memcpy(buffer + lleno, r.data(), r.size());
        lleno += r.size();
        i = j + 1;
    }
    destino.append(buffer, lleno);
}

std::string XmlNodo(NodoXml nodo) {
    std::string s;
    AnadirXmlNodo(s, nodo);
    return s;
}

// Works on the serialised text: <a>x</a> loses its opening tag, then its closing one, and gives
// "x".
std::string ContenidoNodo(NodoXml nodo, bool mantenerEtiquetas) {
    std::string s = XmlNodo(nodo);
    if (mantenerEtiquetas)
        return s;
    const std::string nombre = NombreNodo(nodo);
    const std::string abre = "<" + nombre + ">";
    const std::string cierra = "</" + nombre + ">";
    if (auto p = s.find(abre); p != std::string::npos)
        s.erase(p, abre.size());
    else if (s == "<" + nombre + "/>")
        return {};
    // Search from just before where the closing tag would start if it ended the text.
    const size_t desde = s.size() >= cierra.size() + 5 ? s.size() - cierra.size() - 5 : 0;
    if (auto p = s.find(cierra, desde); p != std::string::npos)
        s.erase(p);
    return s;
}

} // namespace vintara
