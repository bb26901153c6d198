/*
 * Holds an ordered list of PDF objects that live as long as the array.
 */
#pragma once
#include "printing/pdf/TObjetoPDF.h"

namespace vintara {

// An array; owns its elements.
class TVector : public TObjetoPDF {
public:
    std::size_t Cantidad() const { return elementos_.size(); }
    // The pointer is borrowed, and i must be below Cantidad() because it is not checked.
    TObjetoPDF* Elemento(std::size_t i) const { return elementos_[i].get(); }
    // Pass a real object: writing dereferences every element.
    void Agregar(std::unique_ptr<TObjetoPDF> objeto) { elementos_.push_back(std::move(objeto)); }

    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    TListaObj elementos_;
};

} // namespace vintara
