#pragma once
// The three lists of an expense line: titles, widths and the element each column is kept in.
#include <string_view>

#include "storage/Utilidades/Rejilla.h"

namespace vintara {

// Countries list columns.
enum ColumnaPais {
    cpNombre = 0,
    cpOrden,
    cpUnidadesAprobadas,
    cpUnidadesPresentadas,
    cpDocumentacion
};
// Invoices list columns.
enum ColumnaFactura {
    cfPais = 0,
    cfNumero,
    cfNifProveedor,
    cfProveedor,
    cfFecha,
    cfDetalle,
    cfBase,
    cfImputado,
    cfIva,
    cfImputadoIva,
    cfPresentado,
    cfFechaPago,
    cfPagada,
    cfObservaciones,
    cfAltresAjuts,
    cfForaTermini
};
// Payrolls list columns.
enum ColumnaNomina {
    cnDni = 0,
    cnNombre,
    cnAnyo,
    cnSalario,
    cnContingencias,
    cnBonificaciones,
    cnCuota,
    cnHorasTrabajadas,
    cnHorasImputadas,
    cnCosteHora,
    cnCosteTotal,
    cnInicio,
    cnFin,
    cnAltresAjuts,
    cnObservaciones
};

// factura / nomina element of each column (empty: not an element of the item).
inline constexpr std::string_view ElementosFactura[16] = {"",
                                                          "numfactura",
                                                          "NIFproveidor",
                                                          "proveidor",
                                                          "datafactura",
                                                          "detall",
                                                          "importbase",
                                                          "importimputat",
                                                          "importiva",
                                                          "importimputativa",
                                                          "importpresentat",
                                                          "datapagament",
                                                          "pagada",
                                                          "observacions",
                                                          "altresajuts",
                                                          "foratermini"};
// Order in which a factura's elements are written.
inline constexpr int OrdenEscrituraFactura[15] = {1, 4,  5,  2,  3,  6,  7, 8,
                                                  9, 13, 11, 12, 15, 14, 10};
inline constexpr std::string_view ElementosNomina[15] = {
    "DNIpersona",         "nompersona",    "any",       "salaribrut",     "contingencies",
    "bonificacions",      "quotapatronal", "horestreb", "horesimputades", "costhora",
    "costtotalpresentat", "datainici",     "datafi",    "altresajuts",    "observacions"};
// Order in which a nomina's elements are written.
inline constexpr int OrdenEscrituraNomina[15] = {0, 1, 2, 7, 8, 9, 10, 3, 4, 5, 6, 11, 12, 14, 13};

// Empty lists (titles and one empty data row).
TTabla NuevaTablaPaises();
TTabla NuevaTablaFacturas();
TTabla NuevaTablaNominas();

} // namespace vintara
