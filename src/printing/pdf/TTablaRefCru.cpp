/*
 * Keeps the entries of a cross-reference table in a vector that owns them, beside a map of raw
 * pointers into those same entries. Each entry is allocated on its own, so the pointers stay valid
 * when the vector grows. Adding fills both containers, and lookups go through the map alone, so a
 * change to an entry's number or generation needs the map rebuilt.
 */
#include "printing/pdf/TTablaRefCru.h"

#include <algorithm>

namespace vintara {
namespace {
// Object numbers and generations beyond this cannot come from a real file; clamping keeps
// the key computation free of overflow.
constexpr std::int64_t kLimiteNumero = std::int64_t{1} << 40;
std::int64_t Limitar(std::int64_t v) {
    return std::clamp(v, -kLimiteNumero, kLimiteNumero);
}
} // namespace

void TReferencia::Escribir(std::string& salida) const {
    salida += std::to_string(numero) + " " + std::to_string(generacion) + " obj\n";
    if (objeto)
        objeto->Escribir(salida);
    else
        salida += "null";
    salida += "\nendobj\n";
}

TTablaRefCru::TTablaRefCru() {
    auto cero = std::make_unique<TReferencia>();
    cero->generacion = 65535;
    cero->tipo = "f";
    mapa_.emplace(Clave(0, 65535), cero.get());
    entradas_.push_back(std::move(cero));
}

std::int64_t TTablaRefCru::Clave(std::int64_t numero, std::int64_t generacion) {
    // Number 12 with generation 3 gives 1200003. With both parts clamped to 2^40 the product stays
    // near 1.1e17, well inside 64 bits.
    return Limitar(numero) * 100000 + Limitar(generacion);
}

void TTablaRefCru::Reservar(std::size_t cantidad) {
    entradas_.reserve(cantidad);
    mapa_.reserve(cantidad);
}

bool TTablaRefCru::Agregar(std::int64_t desplazamiento, std::int64_t numero,
                           std::int64_t generacion, const std::string& tipo) {
    if (tipo == "f")
        return false;
    const auto clave = Clave(numero, generacion);
    if (mapa_.count(clave) != 0)
        return false;
    auto e = std::make_unique<TReferencia>();
    e->desplazamiento = desplazamiento;
    e->numero = Limitar(numero);
    e->generacion = Limitar(generacion);
    e->tipo = tipo;
    mapa_.emplace(clave, e.get());
    entradas_.push_back(std::move(e));
    return true;
}

TReferencia* TTablaRefCru::Buscar(std::int64_t numero, std::int64_t generacion) const {
    auto it = mapa_.find(Clave(numero, generacion));
    // Until Renumerar runs, an unknown key falls back to entry 0; afterwards that key is unmapped
    // and the result is nullptr.
    if (it == mapa_.end())
        it = mapa_.find(Clave(0, 65535));
    return it == mapa_.end() ? nullptr : it->second;
}

void TTablaRefCru::Renumerar() {
    mapa_.clear();
    mapa_.reserve(entradas_.size() + entradas_.size() / 5);
    // The index becomes the number, so an entry "17 2" at index 3 turns into "3 0".
    for (std::size_t i = 1; i < entradas_.size(); ++i) {
        auto& e = *entradas_[i];
        e.numero = static_cast<std::int64_t>(i);
        e.generacion = 0;
        mapa_.emplace(Clave(e.numero, 0), &e);
    }
}

} // namespace vintara
