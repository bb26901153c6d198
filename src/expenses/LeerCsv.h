#pragma once
// Delimited text files (CSV) as the accounting programs and spreadsheets write them: any
// one-character delimiter, fields quoted with '"' (doubled inside), line ends of any system,
// UTF-8 (with or without BOM) or Windows-1252. Encoding and delimiter are detected unless
// the caller fixes them.
#include <string_view>

#include "expenses/TablaImportada.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

enum class CodificacionCsv { Detectar, Utf8, Windows1252 };

struct TOpcionesCsv {
    CodificacionCsv codificacion = CodificacionCsv::Detectar;
    char delimitador = 0; // 0: detect among ';' ',' TAB '|'
};

struct TCsvLeido {
    TTablaImportada tabla;
    CodificacionCsv codificacion = CodificacionCsv::Utf8; // as read
    char delimitador = ';';                               // as read
};

// Rows made only of blanks are left out. Refused (with the text to show) when the bytes are
// binary or UTF-16, a quote is never closed, or a bound is passed.
Resultado<TCsvLeido> LeerCsv(std::string_view bytes, const TOpcionesCsv& opciones = {});

} // namespace vintara
