#pragma once
// One form field found by the analysis, and the list of them with a map by name. The
// records point into objects the table owns; only the kids list is theirs.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "printing/pdf/TDiccionario.h"

namespace vintara {

class TInfoCampoPDF : public TObjetoPDF {
public:
    TInfoCampoPDF(std::string nombre, std::string tipo, TDiccionario* campo)
        : nombre_(std::move(nombre)), tipo_(std::move(tipo)), campo_(campo) {}

    const std::string& Nombre() const { return nombre_; } // decoded "T", UTF-8
    const std::string& Tipo() const { return tipo_; }     // "FT"
    // "BotonSoloIcono", "Boton", "Radio", "Check", "Combo", "Lista", "Memo", "Texto",
    // "Firma" or "" (set by FijarClaseYRectangulo).
    const std::string& Clase() const { return clase_; }
    // Rect's four numbers, each -1 when Rect is not an array of exactly four numbers.
    const std::array<double, 4>& Rectangulo() const { return rect_; }
    TDiccionario& Campo() const { return *campo_; }
    const std::vector<TDiccionario*>& Hijos() const { return hijos_; }
    void AgregarHijo(TDiccionario* hijo) { hijos_.push_back(hijo); }

    // Kind from FT and the flags Ff (bits counted from 1), rectangle from Rect.
    void FijarClaseYRectangulo();

    // The record is not a PDF value: both raise.
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;

private:
    std::string nombre_;
    std::string tipo_;
    std::string clase_;
    std::array<double, 4> rect_{-1, -1, -1, -1};
    TDiccionario* campo_;
    std::vector<TDiccionario*> hijos_;
};

class TCamposPDF {
public:
    std::size_t Cantidad() const { return lista_.size(); }
    const TInfoCampoPDF& Campo(std::size_t i) const { return *lista_[i]; }
    // The field with the name (the first one when a file repeats a name), or nullptr.
    const TInfoCampoPDF* Buscar(const std::string& nombre) const;
    void Agregar(std::unique_ptr<TInfoCampoPDF> campo);

private:
    std::vector<std::unique_ptr<TInfoCampoPDF>> lista_;
    std::unordered_map<std::string, TInfoCampoPDF*> mapa_;
};

} // namespace vintara
