#pragma once
// What every reader of an outside file gives to the import: the cells of one sheet as UTF-8
// texts, row by row, and the bounds each reader keeps so that no file can exhaust memory.
#include <cstddef>
#include <string>
#include <vector>

namespace vintara {

struct TTablaImportada {
    std::vector<std::vector<std::string>> filas;
    // Row (CSV: line where the record starts) each entry of `filas` comes from, as the user
    // sees it in the file (1 = the first). Blank rows are not kept, so numbers may jump.
    std::vector<int> numeroFila;
    // Spreadsheet cells hold numbers and dates as values: the readers write them in the
    // application's own forms ("1234,5", "dd/mm/yyyy"), so the profile's decimal and date
    // conventions do not apply to them.
    bool valoresPropios = false;
};

inline constexpr std::size_t MaxBytesFicheroImportado = 32u << 20; // the file itself
inline constexpr std::size_t MaxBytesParteLibro = 96u << 20;       // one inflated zip member
inline constexpr std::size_t MaxFilasImportadas = 200000;
inline constexpr std::size_t MaxColumnasImportadas = 256;
inline constexpr std::size_t MaxBytesCeldaImportada = 32u << 10;

} // namespace vintara
