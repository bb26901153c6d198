#pragma once
// Typed access shared by the two per-participant schemas: a leaf is read and written by its
// element name, a single child is created empty when it is missing, and a list is reached
// through TListaXml. Writing a leaf that does not exist yet appends it behind its siblings,
// so elements appear in the order in which they are first written.
#include <string>
#include <string_view>
#include <vector>

#include "storage/Xml.h"

namespace vintara {

class TElementoXml {
public:
    TElementoXml() = default;
    explicit TElementoXml(NodoXml nodo) : nodo_(nodo) {}

    NodoXml Nodo() const { return nodo_; }
    bool Existe() const { return nodo_ != nullptr; }

    // An absent leaf reads as an empty text.
    std::string Leer(std::string_view hoja) const;
    void Escribir(std::string_view hoja, std::string_view valor);
    bool Tiene(std::string_view hoja) const;
    // The single child, created empty behind its siblings when missing.
    NodoXml Unico(std::string_view nombre);

private:
    NodoXml nodo_ = nullptr;
};

// A container element whose children are all items of one name. The container itself is
// only created by the first Anadir/Insertar, so reading never adds elements.
template <typename T> class TListaXml {
public:
    TListaXml(NodoXml padre, std::string_view contenedor, std::string_view item)
        : padre_(padre), contenedor_(contenedor), item_(item) {}

    // The items are gathered once per list object, so a loop over Cuenta()/Elemento(i) stays
    // linear; a list object is a view that only its own Anadir/Insertar may change meanwhile.
    int Cuenta() const { return static_cast<int>(Items().size()); }
    // Zero-based; an index outside the list gives an element that does not exist.
    T Elemento(int i) const {
        const auto& v = Items();
        return (i >= 0 && i < static_cast<int>(v.size())) ? T(v[static_cast<std::size_t>(i)]) : T();
    }
    T Anadir() {
        NodoXml n = AnadirHijo(Crear(), item_);
        if (leidos_)
            items_.push_back(n);
        return T(n);
    }
    T Insertar(int i) {
        leidos_ = false;
        return T(InsertarHijo(Crear(), item_, static_cast<std::size_t>(i)));
    }

private:
    const std::vector<NodoXml>& Items() const {
        if (!leidos_) {
            items_ = Hijos(Contenedor(), item_);
            leidos_ = true;
        }
        return items_;
    }
    mutable std::vector<NodoXml> items_;
    mutable bool leidos_ = false;
    NodoXml Contenedor() const { return BuscarHijo(padre_, contenedor_); }
    NodoXml Crear() { return Hijo(padre_, contenedor_); }
    NodoXml padre_;
    std::string contenedor_;
    std::string item_;
};

} // namespace vintara
