#pragma once
// Export of an expense line's invoices and payrolls, or of a whole participant's, to CSV
// and XLSX: the window's column titles, one sheet per list, amounts as numbers in XLSX.
// What is written reads back through the import to the same rows.
#include <filesystem>
#include <string>
#include <vector>

#include "expenses/LineaGasto.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

struct THojaExportada {
    std::string nombre; // "Factures" / "Nòmines"
    std::vector<std::string> titulos;
    std::vector<std::vector<std::string>> filas; // texts as the window shows them
    std::vector<bool> numerica;                  // per column: an amount, hours or a percentage
};

// The lists the line shows (the country column only on lines detailed by country); a list
// without rows gives a sheet with titles only.
std::vector<THojaExportada> HojasLinea(const TLineaGasto& linea);
// Every line of the participant, each row led by the line's number (1 = the first) and concept.
std::vector<THojaExportada> HojasParticipante(const std::vector<TLineaGasto>& lineas);

// UTF-8 with BOM, ";" between fields, CRLF, quotes where needed: what spreadsheets in a
// Catalan or Spanish locale open directly.
std::string CsvDeHoja(const THojaExportada& hoja);

// Writes by the destination's extension (.csv or .xlsx), atomically. A CSV holds one sheet:
// with two, "<name>_factures.csv" and "<name>_nomines.csv" are written beside the
// destination. Returns the files written.
Resultado<std::vector<std::filesystem::path>>
ExportarHojas(const std::vector<THojaExportada>& hojas, const std::filesystem::path& destino);

} // namespace vintara
