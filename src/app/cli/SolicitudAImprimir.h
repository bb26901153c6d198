#pragma once
// The justification that print and tforms print: found by NAME and opened in the submission
// mode the options give, with the workspace's printing folders.
#include <optional>

#include "app/cli/Comandos.h"
#include "app/cli/OpcionesImpresion.h"
#include "form/Justificacion.h"
#include "operations/ImprimirSolicitud.h"

namespace vintara::cli {

struct SolicitudAImprimir {
    DocumentoCli doc;
    TJustificacion j;
    TCarpetasImpresion carpetas;
    // Presented by hand ("PresentadaM") and not a draft: it prints as such.
    bool manual = false;
};

// Nothing when the document is not there (the reason on ctx.err); throws as
// TJustificacion::Abrir does.
std::optional<SolicitudAImprimir> AbrirSolicitudAImprimir(const Contexto& ctx,
                                                          const OpcionesImpresion& o);

} // namespace vintara::cli
