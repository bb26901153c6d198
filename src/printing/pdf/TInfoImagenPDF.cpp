/*
 * Reads an image's width and height from its stream dictionary and remembers them.
 */
#include "printing/pdf/TInfoImagenPDF.h"

#include "printing/pdf/MensajesPDF.h"
#include "printing/pdf/TRef.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

double TInfoImagenPDF::Medida(const char* clave, double& cache) const {
    // A negative cache means no value yet, so a missing or non-numeric entry is looked up again on
    // the next call. Once cached, later changes to the dictionary go unseen.
    if (cache < 0) {
        if (const auto* n =
                dynamic_cast<const TNumero*>(Resolver(flujo_->Diccionario().Obtener(clave))))
            cache = n->Valor();
    }
    return cache;
}

double TInfoImagenPDF::Ancho() const {
    return Medida("Width", ancho_);
}
double TInfoImagenPDF::Alto() const {
    return Medida("Height", alto_);
}

void TInfoImagenPDF::Escribir(std::string&) const {
    throw ErrorVintara(std::string(MensajesPDF::EscribirImagen));
}

std::unique_ptr<TObjetoPDF> TInfoImagenPDF::Copiar(TTablaRefCru&) const {
    throw ErrorVintara(std::string(MensajesPDF::CopiarImagen));
}

} // namespace vintara
