#include "storage/FilasAparte.h"

namespace vintara {

bool TFilasAparte::EsFilasDeLaTabla(NodoXml filas) const {
    // Where TSolicitud looks: the first datos of the root, its first tablas, the first tabla
    // of that id there, its first filas.
    NodoXml tabla = filas->parent;
    if (NombreNodo(filas) != "filas" || tabla == nullptr || NombreNodo(tabla) != "tabla" ||
        BuscarHijo(tabla, "filas") != filas)
        return false;
    NodoXml tablas = tabla->parent;
    NodoXml datos = tablas ? tablas->parent : nullptr;
    NodoXml raiz = datos ? datos->parent : nullptr;
    if (raiz == nullptr || raiz->type != XML_ELEMENT_NODE || raiz->parent == nullptr ||
        raiz->parent->type != XML_DOCUMENT_NODE || BuscarHijo(raiz, "datos") != datos ||
        BuscarHijo(datos, "tablas") != tablas)
        return false;
    for (NodoXml t : Hijos(tablas, "tabla"))
        if (VistaTextoNodo(BuscarHijo(t, "id")) == id_)
            return t == tabla;
    return false;
}

bool TFilasAparte::Tomar(NodoXml padre, std::string_view nombre) {
    if (nombre != "fila" || id_.empty())
        return false;
    if (filasArbol_ == nullptr && EsFilasDeLaTabla(padre))
        filasArbol_ = padre;
    return padre == filasArbol_;
}

void TFilasAparte::Abre(std::string_view nombre) {
    TerminarTexto();
    ++nivel_;
    if (nivel_ == 1)
        filas_.emplace_back();
    else if (nivel_ == 2 && nombre == "columna") {
        filas_.back().emplace_back();
        enTexto_ = true;
    }
}

void TFilasAparte::Texto(std::string_view texto) {
    if (enTexto_)
        texto_.append(texto);
}

void TFilasAparte::Otro() {
    TerminarTexto();
}

void TFilasAparte::Cierra() {
    TerminarTexto();
    --nivel_;
}

void TFilasAparte::TerminarTexto() {
    if (!enTexto_)
        return;
    enTexto_ = false;
    filas_.back().back().assign(texto_);
    texto_.clear();
}

} // namespace vintara
