#pragma once
// The last step of an import: the checked rows go into the expense line in one pass, and
// the line's totals and cost presented are recomputed once, as if the rows had been typed.
#include "expenses/ComprobarImportacion.h"
#include "expenses/LineaGasto.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

enum class FilasConErrores { Rechazar, Omitir };

// Refused, with the line unchanged, when the document is locked, when rows have errors and
// the user asked to refuse them, or when no row is valid. Returns the rows added.
Resultado<int> AplicarImportacion(TLineaGasto& linea, const TImportacionComprobada& comprobada,
                                  bool documentoBloqueado, FilasConErrores conErrores);

} // namespace vintara
