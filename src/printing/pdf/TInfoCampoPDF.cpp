/*
 * Classifies a form field from its type and flag bits, reads its rectangle, and keeps the fields
 * in an owning list with a map by name that points at the same records. Class and rectangle are
 * computed on request from the field's dictionary, so they stay at their defaults until
 * FijarClaseYRectangulo runs.
 */
#include "printing/pdf/TInfoCampoPDF.h"

#include <cmath>
#include <cstdint>

#include "printing/pdf/MensajesPDF.h"
#include "printing/pdf/TFlujo.h"
#include "printing/pdf/TRef.h"
#include "printing/pdf/TVector.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

bool EsNombre(const TObjetoPDF* objeto, std::string_view nombre) {
    const auto* n = dynamic_cast<const TNombre*>(objeto);
    return n != nullptr && n->Es(nombre);
}

// Ff as the 32 flag bits; a value a flag word cannot hold has none set.
std::uint32_t Banderas(const TDiccionario& campo) {
    const auto* ff = dynamic_cast<const TNumero*>(campo.Obtener("Ff"));
    // The range is tested before the cast because converting a double beyond int64 is undefined.
    // Going through int64 keeps the low bits of a negative Ff, so -1 has all 32 set.
    if (ff == nullptr || !std::isfinite(ff->Valor()) || std::fabs(ff->Valor()) >= 9.0e18)
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(ff->Valor()));
}

bool Bit(std::uint32_t banderas, int n) {
    // With Ff 65536, bit 17 is (65536 >> 16) & 1 = 1, which makes a Btn a push button; 32768 sets
    // bit 16 instead and gives "Radio".
    return ((banderas >> (n - 1)) & 1u) != 0;
}

// MK's I refers to a Form XObject stream.
bool SoloIcono(const TDiccionario& campo) {
    const auto* mk = dynamic_cast<const TDiccionario*>(Resolver(campo.Obtener("MK")));
    if (mk == nullptr)
        return false;
    const auto* ref = dynamic_cast<const TRef*>(mk->Obtener("I"));
    const auto* flujo = ref ? dynamic_cast<const TFlujo*>(ref->Objeto()) : nullptr;
    return flujo != nullptr && EsNombre(flujo->Diccionario().Obtener("Subtype"), "Form") &&
           EsNombre(flujo->Diccionario().Obtener("Type"), "XObject");
}

} // namespace

void TInfoCampoPDF::FijarClaseYRectangulo() {
    const std::uint32_t ff = Banderas(*campo_);
    if (tipo_ == "Btn") {
        if (Bit(ff, 17))
            clase_ = SoloIcono(*campo_) ? "BotonSoloIcono" : "Boton";
        else
            clase_ = Bit(ff, 16) ? "Radio" : "Check";
    } else if (tipo_ == "Ch") {
        clase_ = Bit(ff, 18) ? "Combo" : "Lista";
    } else if (tipo_ == "Tx") {
        clase_ = Bit(ff, 13) ? "Memo" : "Texto";
    } else if (tipo_ == "Sig") {
        clase_ = "Firma";
    } else {
        clase_.clear();
    }

    // Reset first and assigned only after four numbers were read, so a bad Rect never leaves a mix
    // of values.
    rect_ = {-1, -1, -1, -1};
    const auto* rect = dynamic_cast<const TVector*>(campo_->Obtener("Rect"));
    if (rect == nullptr || rect->Cantidad() != 4)
        return;
    std::array<double, 4> valores{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* n = dynamic_cast<const TNumero*>(rect->Elemento(i));
        if (n == nullptr)
            return;
        valores[i] = n->Valor();
    }
    rect_ = valores;
}

void TInfoCampoPDF::Escribir(std::string&) const {
    throw ErrorVintara(std::string(MensajesPDF::EscribirCampo));
}

std::unique_ptr<TObjetoPDF> TInfoCampoPDF::Copiar(TTablaRefCru&) const {
    throw ErrorVintara(std::string(MensajesPDF::CopiarCampo));
}

const TInfoCampoPDF* TCamposPDF::Buscar(const std::string& nombre) const {
    const auto it = mapa_.find(nombre);
    return it == mapa_.end() ? nullptr : it->second;
}

void TCamposPDF::Agregar(std::unique_ptr<TInfoCampoPDF> campo) {
    // emplace keeps the earlier field on a repeated name, while the list takes both. It must come
    // before the move, which empties campo.
    mapa_.emplace(campo->Nombre(), campo.get());
    lista_.push_back(std::move(campo));
}

} // namespace vintara
