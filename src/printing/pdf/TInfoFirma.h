#pragma once
// One free signature slot (a dictionary whose Firma is /Libre), and the slots by name.
#include <string>
#include <unordered_map>
#include <vector>

#include "printing/pdf/TDiccionario.h"

namespace vintara {

struct TReferencia;

class TInfoFirma : public TObjetoPDF {
public:
    TInfoFirma(std::string nombre, TDiccionario* diccionario, TReferencia* entrada)
        : nombre_(std::move(nombre)), diccionario_(diccionario), entrada_(entrada) {}

    const std::string& Nombre() const { return nombre_; } // decoded "Nombre", UTF-8
    TDiccionario& Diccionario() const { return *diccionario_; }
    TReferencia& Entrada() const { return *entrada_; }
    // The decoded "Contenido" string (UTF-8); "" when missing. Throws ErrorVintara("Error en
    // contenido de firma.") when it is not a string.
    std::string Contenido() const;

    // The record is not a PDF value: both raise.
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;

private:
    std::string nombre_;
    TDiccionario* diccionario_;
    TReferencia* entrada_;
};

class TFirmasPDF {
public:
    std::size_t Cantidad() const { return lista_.size(); }
    const TInfoFirma& Firma(std::size_t i) const { return *lista_[i]; }
    const TInfoFirma* Buscar(const std::string& nombre) const;
    // False (and nothing added) when the name is already present.
    bool Agregar(std::unique_ptr<TInfoFirma> firma);

private:
    std::vector<std::unique_ptr<TInfoFirma>> lista_;
    std::unordered_map<std::string, TInfoFirma*> mapa_;
};

} // namespace vintara
