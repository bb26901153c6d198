/*
 * Writes, copies and follows indirect references. A linked one takes its numbers from its entry at
 * the moment of use, while an unlinked one knows only the numbers it was read with.
 */
#include "printing/pdf/TRef.h"

#include <string>

#include "printing/pdf/MensajesPDF.h"
#include "printing/pdf/TTablaRefCru.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

TObjetoPDF* TRef::Objeto() const {
    return entrada_ ? entrada_->objeto.get() : nullptr;
}

void TRef::Escribir(std::string& salida) const {
    // Without an entry the text is "0 65535 R", the numbers of the head of the free list.
    const std::int64_t n = entrada_ ? entrada_->numero : 0;
    const std::int64_t g = entrada_ ? entrada_->generacion : 65535;
    salida += std::to_string(n) + " " + std::to_string(g) + " R";
}

std::unique_ptr<TObjetoPDF> TRef::Copiar(TTablaRefCru& tabla) const {
    const std::int64_t n = entrada_ ? entrada_->numero : 0;
    const std::int64_t g = entrada_ ? entrada_->generacion : 65535;
    // Looked up by number, so tabla must already have its entries.
    return std::make_unique<TRef>(tabla.Buscar(n, g));
}

void TRef::Volcar(std::string& salida) const {
    salida += "Referencia: ";
    Escribir(salida);
    salida += "\r\n";
}

void TRefNoEn::Escribir(std::string&) const {
    throw ErrorVintara(std::string(MensajesPDF::EscribirRefNoEnlazada));
}

std::unique_ptr<TObjetoPDF> TRefNoEn::Copiar(TTablaRefCru&) const {
    return std::make_unique<TRefNoEn>(numero_, generacion_);
}

void TRefNoEn::Volcar(std::string& salida) const {
    salida += "Referencia no enlazada: " + std::to_string(numero_) + " " +
              std::to_string(generacion_) + "\r\n";
}

TObjetoPDF* Resolver(TObjetoPDF* valor) {
    // Follows one step only: an entry whose object is itself a reference yields that reference. A
    // null value comes back as null.
    if (const auto* r = dynamic_cast<TRef*>(valor))
        return r->Objeto();
    return valor;
}

} // namespace vintara
