/*
 * Describes which invoice and payroll fields an import can supply, and finds the title the user
 * sees for each. Every table row ties a key to a list column, a length, a required flag and a kind
 * of check. CamposImportables hands out the table for a list, and TituloCampo searches it by key,
 * then takes the title from the list's own header, so that titles are kept in one place.
 */
#include "expenses/CamposImportacion.h"

#include "expenses/ColumnasGasto.h"

namespace vintara {
namespace {

using T = TipoCampoImportado;

// The values are positional, in the order of TCampoImportado. The amount presented and the
// out-of-period mark have no entry because they are computed. Amounts may be negative here, unlike
// those of the payroll table.
constexpr TCampoImportado kFactura[] = {
    {"tipusdoc", "Tipus document", -1, 0, false, T::TipoDocumento},
    {"pais", "País", cfPais, 50, true, T::Pais},
    {"numfactura", "Núm factura", cfNumero, 15, true, T::Texto},
    {"NIFproveidor", "NIF Proveïdor", cfNifProveedor, 9, true, T::Documento},
    {"proveidor", "Proveïdor", cfProveedor, 35, true, T::Texto},
    {"datafactura", "Data factura", cfFecha, 10, true, T::Fecha},
    {"detall", "Detall factura", cfDetalle, 50, true, T::Texto},
    {"importbase", "Import base factura", cfBase, 13, true, T::ImporteSigno},
    {"importimputat", "Import imputat factura", cfImputado, 13, true, T::ImporteSigno},
    {"importiva", "Import IVA", cfIva, 13, true, T::ImporteSigno},
    {"importimputativa", "Import imputat IVA", cfImputadoIva, 13, true, T::ImporteSigno},
    {"datapagament", "Data pagament", cfFechaPago, 10, true, T::Fecha},
    {"pagada", "Pagat", cfPagada, 0, true, T::Pagat},
    {"observacions", "Observacions", cfObservaciones, 70, false, T::Texto},
    {"altresajuts", "% altres ajuts", cfAltresAjuts, 6, true, T::Porcentaje},
};

// Cost per hour and total cost are computed, so they have no entry. The two hours fields carry an
// extra text for a value of 0; the other rows leave it empty. The contract dates are optional.
constexpr TCampoImportado kNomina[] = {
    {"tipusdoc", "Tipus document", -1, 0, false, T::TipoDocumento},
    {"DNIpersona", "DNI de la persona", cnDni, 9, true, T::Documento},
    {"nompersona", "Nom de la persona", cnNombre, 45, true, T::Texto},
    {"any", "Any", cnAnyo, 4, true, T::Anyo},
    {"salaribrut", "Salari brut anual", cnSalario, 10, true, T::Importe},
    {"contingencies", "Contingències comuns", cnContingencias, 10, true, T::Importe},
    {"bonificacions", "Bonificacions", cnBonificaciones, 10, true, T::Importe},
    {"quotapatronal", "% Quota patronal", cnCuota, 6, true, T::Porcentaje},
    {"horestreb", "Hores treballades", cnHorasTrabajadas, 7, true, T::Horas,
     "Les hores treballades han ser més grans que zero"},
    {"horesimputades", "Hores imputades", cnHorasImputadas, 7, true, T::Horas,
     "Les hores imputades han ser més grans que zero"},
    {"datainici", "Data inici contractació", cnInicio, 10, false, T::Fecha},
    {"datafi", "Data fi contractació", cnFin, 10, false, T::Fecha},
    {"altresajuts", "% altres ajuts", cnAltresAjuts, 6, true, T::Porcentaje},
    {"observacions", "Observacions", cnObservaciones, 40, false, T::Texto},
};

} // namespace

// The spans view constant arrays that last for the whole run, so callers may keep them. Another
// kind of list gives an empty span, over which a loop does nothing.
std::span<const TCampoImportado> CamposImportables(ListaGasto lista) {
    if (lista == ListaGasto::Facturas)
        return kFactura;
    if (lista == ListaGasto::Nominas)
        return kNomina;
    return {};
}

std::string_view TituloCampo(ListaGasto lista, std::string_view clave) {
    static const TTabla facturas = NuevaTablaFacturas(), nominas = NuevaTablaNominas();
    // Answered before the search because this field has no list column, and its -1 must not reach
    // Celda.
    if (clave == "tipusdoc")
        return "Tipus document";
    // For "numfactura" the entry leads to column cfNumero, whose header reads "Num. factura", not
    // the "Núm factura" used in the messages. An unknown key falls through to an empty title.
    for (const TCampoImportado& c : CamposImportables(lista))
        if (c.clave == clave && c.columna >= 0)
            return (lista == ListaGasto::Facturas ? facturas : nominas).Celda(0, c.columna);
    return {};
}

} // namespace vintara
