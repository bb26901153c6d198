#pragma once
// Base of every PDF value. Text forms are written with LF line ends, debugging dumps
// with CR LF.
#include <memory>
#include <string>
#include <vector>

namespace vintara {

class TTablaRefCru;

class TObjetoPDF {
public:
    virtual ~TObjetoPDF() = default;
    // Appends the object's text form.
    virtual void Escribir(std::string& salida) const = 0;
    // Deep copy whose references point at the entries of tabla with the same numbers.
    virtual std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const = 0;
    // Appends a human-readable dump; nothing by default.
    virtual void Volcar(std::string& salida) const { (void)salida; }

protected:
    TObjetoPDF() = default;
    TObjetoPDF(const TObjetoPDF&) = default;
    TObjetoPDF& operator=(const TObjetoPDF&) = default;
};

// The owning list used throughout the library.
using TListaObj = std::vector<std::unique_ptr<TObjetoPDF>>;

} // namespace vintara
