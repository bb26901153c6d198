/*
 * Builds the two empty grids of the justification and adds up the amount columns of an other-aids
 * table into display texts.
 */
#include "form/TablasJustificacion.h"

#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Textos.h"

namespace vintara {

// The titles follow the order of ColumnaParticipante, whose values index these cells, so both must
// change together.
TTabla NuevaTablaParticipantes() {
    return TTabla({"Codi participant", "Nom de l'empresa", "Estat", "Cost presentat(€)",
                   "XML Dades i paisos", "XML Nomines i factures", "NIF Participant",
                   "Declaracions"},
                  {125, 405, 85, 105, 0, 0, 0, 0});
}

TTabla NuevaTablaAjuts() {
    return TTabla({"Organisme atorgant", "Núm Expedient", "Títol projecte", "Data sol·licitud",
                   "Cost previst", "Data concessió", "Cost subvencionable atorgat",
                   "Import subvenció atorgat", "Cost crèdit atorgat", "Import crèdit atorgat",
                   "Observacions"},
                  {76, 95, 109, 82, 95, 82, 95, 95, 95, 95, 109});
}

std::vector<std::string> TotalesAjuts(const TTabla& ajuts) {
    std::vector<std::string> t;
    for (int col : {4, 6, 7, 8, 9}) {
        double suma = 0;
        // Row 0 holds the titles, so a grid without data rows leaves suma at 0; empty cells are
        // skipped.
        for (int f = 1; f < ajuts.NumFilas(); ++f)
            if (!ajuts.Celda(f, col).empty())
                suma += TextoANumero(QuitarPuntos(ajuts.Celda(f, col)));
        t.push_back(NumeroAImporte(suma));
    }
    return t;
}

} // namespace vintara
