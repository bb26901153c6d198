#include "model/ParticipanteLeido.h"

#include <utility>

#include "model/TextoParticipante.h"
#include "storage/LectorXml.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Xml.h"

namespace vintara {

struct TTextoLeido::Datos {
    std::string bytes;       // streamed: the Windows-1252 bytes the names point into
    std::string textos;      // streamed: the element texts, one after another
    std::optional<TXml> xml; // through the tree: names and texts point into it
    std::vector<TNodoLeido> nodos;
};

TTextoLeido::TTextoLeido(std::unique_ptr<Datos> d) : d_(std::move(d)) {}

NodoLeido TTextoLeido::Raiz() const {
    return d_->nodos.empty() ? nullptr : d_->nodos.data();
}

std::span<const TNodoLeido> TTextoLeido::Nodos() const {
    return d_->nodos;
}

std::optional<TTextoLeido> TTextoLeido::LeerEnFlujo(std::string_view base64) {
    auto d = std::make_unique<Datos>();
    d->bytes = DecodificarBase64(base64);
    const auto resto = SinDeclaracion(d->bytes);
    if (!resto)
        return std::nullopt;
    TLectorXml x(*resto);
    // Each element's text is appended right after it opens, so its text runs up to where the
    // next one's starts: only that start is kept while the text buffer grows, and the texts
    // are made views at the end.
    std::vector<std::uint32_t> desde;
    // Room for the elements and texts of a text of leaves (a short leaf takes some twenty
    // bytes, half of them markup), so that they are seldom moved while they are read; room
    // left unused is never touched.
    const std::size_t elementos = resto->size() / 16 + 16;
    d->nodos.reserve(elementos);
    desde.reserve(elementos);
    d->textos.reserve(resto->size() / 2);
    std::vector<std::size_t> abiertos;
    for (;;) {
        switch (x.Siguiente()) {
        case TLectorXml::Paso::Abre: {
            abiertos.push_back(d->nodos.size());
            d->nodos.push_back({x.Nombre(), {}, 1});
            // Well inside 32 bits: the reader takes no text over 16 MB.
            desde.push_back(static_cast<std::uint32_t>(d->textos.size()));
            if (!x.Texto(d->textos))
                return std::nullopt;
            break;
        }
        case TLectorXml::Paso::Cierra: {
            const std::size_t i = abiertos.back();
            abiertos.pop_back();
            d->nodos[i].tamano = static_cast<std::uint32_t>(d->nodos.size() - i);
            break;
        }
        case TLectorXml::Paso::Fin: {
            const std::string_view t = d->textos;
            desde.push_back(static_cast<std::uint32_t>(t.size()));
            for (std::size_t i = 0; i < d->nodos.size(); ++i)
                d->nodos[i].texto = t.substr(desde[i], desde[i + 1] - desde[i]);
            return TTextoLeido(std::move(d));
        }
        case TLectorXml::Paso::Incierto:
            return std::nullopt;
        }
    }
}

std::optional<TTextoLeido> TTextoLeido::LeerArbol(std::string_view base64) {
    auto xml = DecodificarTextoParticipante(base64);
    if (!xml)
        return std::nullopt;
    auto d = std::make_unique<Datos>();
    d->xml = std::move(xml);
    // Depth first without recursion; libxml2 bounds the depth anyway.
    std::vector<std::pair<xmlNodePtr, std::size_t>> abiertos;
    for (xmlNodePtr n = d->xml->Raiz(); n != nullptr;) {
        abiertos.emplace_back(n, d->nodos.size());
        d->nodos.push_back({reinterpret_cast<const char*>(n->name), VistaTextoNodo(n), 1});
        n = xmlFirstElementChild(n);
        // No child: this element and every ancestor it is the last of are complete.
        while (n == nullptr && !abiertos.empty()) {
            const auto [cerrado, i] = abiertos.back();
            abiertos.pop_back();
            d->nodos[i].tamano = static_cast<std::uint32_t>(d->nodos.size() - i);
            if (!abiertos.empty())
                n = xmlNextElementSibling(cerrado);
        }
    }
    return TTextoLeido(std::move(d));
}

std::optional<TTextoLeido> TTextoLeido::Leer(std::string_view base64) {
    if (auto t = LeerEnFlujo(base64))
        return t;
    return LeerArbol(base64);
}

namespace {

NodoLeido PrimerHijo(NodoLeido padre) {
    return padre != nullptr && padre->tamano > 1 ? padre + 1 : nullptr;
}

// The sibling after hijo under padre, nullptr after the last.
NodoLeido Siguiente(NodoLeido padre, NodoLeido hijo) {
    const NodoLeido s = hijo + hijo->tamano;
    return s < padre + padre->tamano ? s : nullptr;
}

// Names of one record mostly differ in their length or first letter: those are looked at
// before the bytes, so a search along many leaves seldom compares a whole name.
bool MismoNombre(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
}

} // namespace

NodoLeido BuscarHijo(NodoLeido padre, std::string_view nombre) {
    for (NodoLeido h = PrimerHijo(padre); h != nullptr; h = Siguiente(padre, h))
        if (MismoNombre(h->nombre, nombre))
            return h;
    return nullptr;
}

std::vector<NodoLeido> Hijos(NodoLeido padre, std::string_view nombre) {
    std::vector<NodoLeido> v;
    for (NodoLeido h = PrimerHijo(padre); h != nullptr; h = Siguiente(padre, h))
        if (MismoNombre(h->nombre, nombre))
            v.push_back(h);
    return v;
}

std::vector<NodoLeido> PrimerosHijos(NodoLeido padre, std::span<const std::string_view> nombres) {
    std::vector<NodoLeido> r(nombres.size(), nullptr);
    for (NodoLeido h = PrimerHijo(padre); h != nullptr; h = Siguiente(padre, h))
        for (std::size_t i = 0; i < nombres.size(); ++i)
            if (MismoNombre(nombres[i], h->nombre)) {
                if (r[i] == nullptr)
                    r[i] = h;
                break;
            }
    return r;
}

std::string_view VistaTextoNodo(NodoLeido nodo) {
    return nodo == nullptr ? std::string_view() : nodo->texto;
}

std::string TextoNodo(NodoLeido nodo) {
    return std::string(VistaTextoNodo(nodo));
}

std::string_view NombreNodo(NodoLeido nodo) {
    return nodo == nullptr ? std::string_view() : nodo->nombre;
}

} // namespace vintara
