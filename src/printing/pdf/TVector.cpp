/*
 * Writes, copies and dumps an array by passing each call on to its elements in order, so nested
 * arrays are handled by recursion.
 */
#include "printing/pdf/TVector.h"

namespace vintara {

void TVector::Escribir(std::string& salida) const {
    salida += '[';
    for (std::size_t i = 0; i < elementos_.size(); ++i) {
        // The blank goes before every element but the first: three numbers give "[1 2 3]", an
        // empty array "[]".
        if (i > 0)
            salida += ' ';
        elementos_[i]->Escribir(salida);
    }
    salida += ']';
}

std::unique_ptr<TObjetoPDF> TVector::Copiar(TTablaRefCru& tabla) const {
    auto copia = std::make_unique<TVector>();
    copia->elementos_.reserve(elementos_.size());
    for (const auto& e : elementos_)
        copia->Agregar(e->Copiar(tabla));
    return copia;
}

void TVector::Volcar(std::string& salida) const {
    salida += "Vector (" + std::to_string(elementos_.size()) + ")\r\n";
    for (const auto& e : elementos_)
        e->Volcar(salida);
    salida += "Fin de vector\r\n";
}

} // namespace vintara
