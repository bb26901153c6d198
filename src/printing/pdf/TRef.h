#pragma once
// Indirect references: TRef links to a cross-reference entry (never to a number, so
// renumbering moves it along); TRefNoEn keeps the numbers as read until it is linked.
#include <cstdint>

#include "printing/pdf/TObjetoPDF.h"

namespace vintara {

struct TReferencia;

class TRef : public TObjetoPDF {
public:
    explicit TRef(TReferencia* entrada) : entrada_(entrada) {}
    // nullptr only when the table had no entry 0 to fall back on.
    TReferencia* Entrada() const { return entrada_; }
    // The entry's object, or nullptr when the entry has none.
    TObjetoPDF* Objeto() const;

    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    TReferencia* entrada_;
};

class TRefNoEn : public TObjetoPDF {
public:
    TRefNoEn(std::int64_t numero, std::int64_t generacion)
        : numero_(numero), generacion_(generacion) {}
    std::int64_t Numero() const { return numero_; }
    std::int64_t Generacion() const { return generacion_; }

    // An unlinked reference has no text form: raises.
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    std::int64_t numero_;
    std::int64_t generacion_;
};

// The object a value stands for: the entry's object for a reference, else the value itself.
TObjetoPDF* Resolver(TObjetoPDF* valor);

} // namespace vintara
