#include "form/gui/SolicitudVentana.h"

#include "form/gui/TFErrores.h"
#include "shell/gui/TFPrincipal.h"

namespace vintara {

std::filesystem::path TSolicitudVentana::Raiz() const {
    return principal.Espacio().Raiz();
}

std::filesystem::path TSolicitudVentana::Fichero() const {
    return principal.Espacio().Documento(nombre);
}

std::string TSolicitudVentana::Estado() const {
    // Reading the header does not change the document; its accessors are not const.
    return j ? const_cast<TJustificacion&>(*j).Documento().Estado() : std::string();
}

TFErrores* TSolicitudVentana::ListaErrores() const {
    return dynamic_cast<TFErrores*>(principal.ListaErrores());
}

} // namespace vintara
