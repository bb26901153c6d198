/*
 * Keeps keys and values in two parallel vectors, where the same index joins a name to its object.
 * Lookups scan the keys in order, and writing, copying and dumping follow that order, so additions
 * and removals must change both vectors together.
 */
#include "printing/pdf/TDiccionario.h"

#include "printing/pdf/MensajesPDF.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

std::ptrdiff_t TDiccionario::Indice(std::string_view nombre) const {
    for (std::size_t i = 0; i < claves_.size(); ++i)
        if (claves_[i]->Es(nombre))
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// The dictionary still owns the object; the pointer is valid until that entry is replaced or
// removed.
TObjetoPDF* TDiccionario::Obtener(std::string_view nombre) const {
    const auto i = Indice(nombre);
    return i < 0 ? nullptr : valores_[static_cast<std::size_t>(i)].get();
}

double TDiccionario::ObtenerNumero(std::string_view nombre) const {
    // The cast of a null pointer is null, so an absent key also reaches the throw.
    if (const auto* n = dynamic_cast<const TNumero*>(Obtener(nombre)))
        return n->Valor();
    throw ErrorVintara(std::string(MensajesPDF::NoNumeroEnDiccionario) + std::string(nombre));
}

// Replacing a value keeps its place in the output, and a new key goes last. The value must not be
// null, because Escribir, Copiar and Volcar use it unchecked.
void TDiccionario::Poner(std::string_view nombre, std::unique_ptr<TObjetoPDF> valor) {
    const auto i = Indice(nombre);
    if (i >= 0) {
        valores_[static_cast<std::size_t>(i)] = std::move(valor);
        return;
    }
    claves_.push_back(std::make_unique<TNombre>(std::string(nombre)));
    valores_.push_back(std::move(valor));
}

void TDiccionario::Quitar(std::string_view nombre) {
    const auto i = Indice(nombre);
    if (i < 0)
        return;
    claves_.erase(claves_.begin() + i);
    valores_.erase(valores_.begin() + i);
}

void TDiccionario::Escribir(std::string& salida) const {
    salida += "<<\n";
    for (std::size_t i = 0; i < claves_.size(); ++i) {
        claves_[i]->Escribir(salida);
        salida += ' ';
        valores_[i]->Escribir(salida);
        salida += '\n';
    }
    salida += ">>";
}

// Builds new keys and asks each value for its own copy, passing the same table along.
std::unique_ptr<TObjetoPDF> TDiccionario::Copiar(TTablaRefCru& tabla) const {
    auto copia = std::make_unique<TDiccionario>();
    for (std::size_t i = 0; i < claves_.size(); ++i) {
        copia->claves_.push_back(std::make_unique<TNombre>(claves_[i]->Texto()));
        copia->valores_.push_back(valores_[i]->Copiar(tabla));
    }
    return copia;
}

void TDiccionario::Volcar(std::string& salida) const {
    salida += "Diccionario (" + std::to_string(claves_.size()) + ")\r\n";
    for (std::size_t i = 0; i < claves_.size(); ++i) {
        claves_[i]->Volcar(salida);
        valores_[i]->Volcar(salida);
    }
    salida += "Fin de diccionario\r\n";
}

} // namespace vintara
