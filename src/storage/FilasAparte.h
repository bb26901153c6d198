#pragma once
// The filas of one tabla of a document read straight into cells while the document is
// parsed: the participants' grid holds megabytes per cell, which the tree would otherwise
// build, and the reader then copy out again.
#include <string>
#include <string_view>

#include "storage/Documento.h"
#include "storage/Xml.h"

namespace vintara {

class TFilasAparte : public TDesvioXml {
public:
    explicit TFilasAparte(std::string_view id) : id_(id) {}

    // The tabla's filas as TSolicitud::Tabla reads them from the tree (the first tabla of
    // that id, each fila's columnas, each the text its first child is); nothing was taken
    // when the tabla gives its id only after its filas, and the tree then holds them.
    bool Tomadas() const { return filasArbol_ != nullptr; }
    FilasTabla& Filas() { return filas_; }

    bool Tomar(NodoXml padre, std::string_view nombre) override;
    void Abre(std::string_view nombre) override;
    void Texto(std::string_view texto) override;
    void Otro() override;
    void Cierra() override;

private:
    bool EsFilasDeLaTabla(NodoXml filas) const;
    // The columna's first text ends: it goes into its cell.
    void TerminarTexto();
    std::string id_;
    FilasTabla filas_;
    NodoXml filasArbol_ = nullptr; // the filas element the rows were taken from
    int nivel_ = 0;                // 1 in a fila, 2 in one of its children
    bool enTexto_ = false;         // in a columna, before anything but text
    // The columna's text as it comes, in pieces: a text of megabytes grown in place would
    // take fresh pages at every doubling; this one grows once and is copied out at its size.
    std::string texto_;
};

} // namespace vintara
