/*
 * Creates the country, invoice and payroll tables, each from a list of titles and a parallel list
 * of numbers, one per column. A column is known elsewhere by its position, so inserting or moving
 * one means changing both lists and the matching column constants together.
 */
#include "expenses/ColumnasGasto.h"

namespace vintara {

TTabla NuevaTablaPaises() {
    return TTabla(
        {"País", "Ordre", "Unitats aprovades", "Unitats presentades", "Documentació que presenta"},
        {150, 50, 80, 80, 300});
}

// TituloCampo reads these titles, so rewording one also changes what it returns for that field.
TTabla NuevaTablaFacturas() {
    return TTabla({"País", "Num. factura", "NIF Proveïdor", "Proveïdor", "Data factura",
                   "Detall factura", "Import base", "Import imputat", "Import IVA",
                   "Import imputat IVA", "Import presentat", "Data pagament", "Pagat",
                   "Observacions", "% altres ajuts", "Fora Termini"},
                  {1, 80, 80, 120, 75, 150, 85, 85, 85, 85, 85, 75, 50, 150, 60, 55});
}

// The computed cost columns stand between typed ones, so import fields do not follow on without
// gaps.
TTabla NuevaTablaNominas() {
    return TTabla({"DNI persona", "Nom persona", "Any", "Salari brut anual", "Contingències comuns",
                   "Bonificacions", "% Quota patronal", "Hores treballades", "Hores imputades",
                   "Cost / hora", "Cost total presentat", "Data inici contractació",
                   "Data fi contractació", "% altres ajuts", "Observacions"},
                  {75, 150, 40, 85, 85, 85, 60, 70, 70, 60, 85, 80, 80, 60, 150});
}

} // namespace vintara
