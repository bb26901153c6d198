#pragma once
// Spreadsheet workbooks (XLSX and ODS) as tables of texts: one sheet at a time, numbers
// written with a decimal comma and no grouping, date cells as "dd/mm/yyyy", booleans as
// "1"/"0". Repeated and sparse cells are laid out where they stand; every bound of
// TablaImportada.h holds.
#include <string>
#include <string_view>
#include <vector>

#include "expenses/TablaImportada.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

enum class FormatoImportado { Csv, Xlsx, Ods, Desconocido };

// From the content (zip members), else from the file name's extension for plain text.
FormatoImportado DetectarFormato(std::string_view bytes, std::string_view nombreFichero);

// Names of the workbook's sheets, in order.
Resultado<std::vector<std::string>> HojasLibro(std::string_view bytes);
// One sheet by name; an empty name reads the first.
Resultado<TTablaImportada> LeerHojaLibro(std::string_view bytes, std::string_view hoja = {});

// A number as the readers write it: decimal comma, no grouping, no exponent for the
// magnitudes of money ("1234,5", "-0,25", "3").
std::string TextoNumeroHoja(double v);

} // namespace vintara
