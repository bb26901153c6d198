/*
 * Adds the valid rows of a checked import to an expense line as one batch and answers how many
 * went in. The refusals come first, and rows are gathered in a separate list, so the line is not
 * touched until the final call.
 */
#include "expenses/AplicarImportacion.h"

#include "expenses/EdicionListas.h"
#include "expenses/TextosImportacion.h"

namespace vintara {

Resultado<int> AplicarImportacion(TLineaGasto& linea, const TImportacionComprobada& c,
                                  bool bloqueado, FilasConErrores conErrores) {
    namespace tx = textos_importacion;
    if (bloqueado)
        return Resultado<int>::Error(std::string(tx::Bloquejada));
    if (conErrores == FilasConErrores::Rechazar && c.Rechazadas() > 0)
        return Resultado<int>::Error(std::string(tx::FilesRebutjades));
    // A line may not admit the list being imported; for a list other than Facturas, the payroll
    // flag decides.
    if (!(c.lista == ListaGasto::Facturas ? linea.facturasVisible : linea.nominasVisible))
        return Resultado<int>::Error(std::string(tx::LlistaNoAdmesa));
    std::vector<std::vector<std::string>> filas;
    filas.reserve(c.filas.size());
    // When rows with errors may be omitted, 10 rows with 3 invalid leave 7 to add.
    for (const auto& f : c.filas)
        if (f.Valida())
            filas.push_back(f.valores);
    if (filas.empty())
        return Resultado<int>::Error(std::string(tx::CapFilaValida));
    if (!AnadirFilasALista(linea, c.lista, filas))
        return Resultado<int>::Error(std::string(tx::CapFilaValida));
    return static_cast<int>(filas.size());
}

} // namespace vintara
