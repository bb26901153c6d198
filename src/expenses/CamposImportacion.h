#pragma once
// The inputs of the invoice and payroll entry dialogs, as an import sees them: for each
// list column a user can give, its key (the element it is kept in), the name the dialog's
// messages use, its length and kind. Computed columns are not inputs.
#include <span>
#include <string_view>

#include "expenses/EdicionListas.h"

namespace vintara {

enum class TipoCampoImportado {
    Texto,
    Pais,         // one of the line's countries
    Documento,    // NIF/NIE, company tax number or other, as the document type says
    Fecha,        // a date; empty only when optional
    Importe,      // an amount of at least 0
    ImporteSigno, // an amount of any sign
    Horas,        // an amount above 0
    Porcentaje,   // 0..100
    Anyo,         // four digits
    Pagat,        // SI / NO / Leasing
    TipoDocumento // DNI/NIE, CIF or Altres: how Documento is checked
};

struct TCampoImportado {
    std::string_view clave;       // element name ("pais", "tipusdoc" for the two extras)
    std::string_view nombreCampo; // as the dialog's messages name it
    int columna;                  // list column; -1 for the document type
    int longitud;                 // maximum characters (0: none)
    bool obligado;
    TipoCampoImportado tipo;
    std::string_view mensajeCero = {}; // Horas: the text when the value is 0
};

std::span<const TCampoImportado> CamposImportables(ListaGasto lista);
// The list's column title for a key ("Num. factura" for "numfactura"), or "".
std::string_view TituloCampo(ListaGasto lista, std::string_view clave);

} // namespace vintara
