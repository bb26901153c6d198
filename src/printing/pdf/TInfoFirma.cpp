/*
 * Decodes the text of a free signature slot and keeps the slots unique by name, in an owning list
 * with a map that points into it.
 */
#include "printing/pdf/TInfoFirma.h"

#include "printing/pdf/MensajesPDF.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

std::string TInfoFirma::Contenido() const {
    const TObjetoPDF* valor = diccionario_->Obtener("Contenido");
    if (valor == nullptr)
        return {};
    const auto* cadena = dynamic_cast<const TCadena*>(valor);
    if (cadena == nullptr)
        throw ErrorVintara(std::string(MensajesPDF::ContenidoFirma));
    // The decoded bytes are taken as Windows-1252, hence the conversion to UTF-8.
    return Cp1252AUtf8(cadena->Decodificada());
}

void TInfoFirma::Escribir(std::string&) const {
    throw ErrorVintara(std::string(MensajesPDF::EscribirFirma));
}

std::unique_ptr<TObjetoPDF> TInfoFirma::Copiar(TTablaRefCru&) const {
    throw ErrorVintara(std::string(MensajesPDF::CopiarFirma));
}

const TInfoFirma* TFirmasPDF::Buscar(const std::string& nombre) const {
    const auto it = mapa_.find(nombre);
    return it == mapa_.end() ? nullptr : it->second;
}

bool TFirmasPDF::Agregar(std::unique_ptr<TInfoFirma> firma) {
    // The map decides before the list grows; on a repeated name nothing is stored and the rejected
    // record is destroyed.
    if (!mapa_.emplace(firma->Nombre(), firma.get()).second)
        return false;
    lista_.push_back(std::move(firma));
    return true;
}

} // namespace vintara
