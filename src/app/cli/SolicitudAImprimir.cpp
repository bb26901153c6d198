/*
 * Finds the document, settles its mode, opens it and gathers what printing needs into one result
 * that owns it all.
 */
#include "app/cli/SolicitudAImprimir.h"

#include "storage/Documento.h"

namespace vintara::cli {

std::optional<SolicitudAImprimir> AbrirSolicitudAImprimir(const Contexto& ctx,
                                                          const OpcionesImpresion& o) {
    auto doc = DocumentoExistente(ctx, o.nombre);
    if (!doc)
        return std::nullopt;
    TJustificacion j =
        TJustificacion::Abrir(doc->nombre, doc->fichero, ModoImpresion(o, doc->raiz, doc->fichero));
    // Worked out before the moves below, which leave j and *doc emptied of what is read here.
    const bool manual = !o.borrador && j.Documento().Estado() == EstadoPresentadaM;
    TCarpetasImpresion carpetas = CarpetasImpresion(doc->raiz);
    return SolicitudAImprimir{std::move(*doc), std::move(j), std::move(carpetas), manual};
}

} // namespace vintara::cli
