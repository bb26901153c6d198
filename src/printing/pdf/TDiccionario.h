#pragma once
#include <string_view>

#include "printing/pdf/TObjetoPDF.h"
#include "printing/pdf/TValoresPDF.h"

namespace vintara {

// Two parallel ordered lists, keys and values. Lookup takes the first key with the name
// (case-sensitive); setting an existing key replaces its value, a new key is appended.
class TDiccionario : public TObjetoPDF {
public:
    std::size_t Cantidad() const { return claves_.size(); }
    const TNombre& Clave(std::size_t i) const { return *claves_[i]; }
    TObjetoPDF* Valor(std::size_t i) const { return valores_[i].get(); }

    // The value under the name, or nullptr.
    TObjetoPDF* Obtener(std::string_view nombre) const;
    // The value under the name when it is a number. Throws ErrorVintara("No hay en el
    // diccionario un numero con el nombre: " + nombre) otherwise.
    double ObtenerNumero(std::string_view nombre) const;
    void Poner(std::string_view nombre, std::unique_ptr<TObjetoPDF> valor);
    void Quitar(std::string_view nombre);
    // Replaces the i-th value, whatever its key.
    void CambiarValor(std::size_t i, std::unique_ptr<TObjetoPDF> valor) {
        valores_[i] = std::move(valor);
    }

    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    std::ptrdiff_t Indice(std::string_view nombre) const;

    std::vector<std::unique_ptr<TNombre>> claves_;
    TListaObj valores_;
};

} // namespace vintara
