#pragma once
// TTabla: the text grid that the expense frames, the dialogs and the declarations of other
// aids show. The model fills it and the GUI only displays it, so row fitting and column sums
// live here. Row 0 is the header; like the grids it stands for, a table made from a header
// always keeps at least one data row.
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

class TTabla {
public:
    TTabla() = default;
    // Header row plus one empty data row; one width in pixels per column.
    TTabla(std::vector<std::string> cabecera, std::vector<int> anchos);

    int NumFilas() const { return static_cast<int>(celdas_.size()); } // header included
    int NumColumnas() const { return static_cast<int>(anchos_.size()); }

    // Reads outside the table give "" (as an empty grid cell would).
    const std::string& Celda(int fila, int columna) const;
    // Writes outside the table throw std::out_of_range: that is a programming error.
    void FijarCelda(int fila, int columna, std::string valor);
    const std::vector<std::string>& Fila(int fila) const { return celdas_.at(fila); }

    int Ancho(int columna) const { return anchos_.at(columna); }
    void FijarAncho(int columna, int pixeles) { anchos_.at(columna) = pixeles; }
    const std::vector<int>& Anchos() const { return anchos_; }

    int Altura(int fila) const { return alturas_.at(fila); }
    const std::vector<int>& Alturas() const { return alturas_; }
    void FijarAlturas(std::vector<int> alturas); // one per row, else std::invalid_argument
    void FijarAltura(int fila, int pixeles) { alturas_.at(fila) = pixeles; }

    // Appends an empty row (height 18).
    void AnadirFilaVacia();
    // Removes a data row; the last data row is emptied instead, and the header stays.
    void EliminarFila(int fila);
    // Keeps the header and one empty data row.
    void Vaciar();
    // Data rows desde .. desde+cuantas-1 become `filas` (one height each, else
    // std::invalid_argument); out of range throws std::out_of_range. Undo and redo of list
    // edits put a stretch of rows back this way.
    void ReemplazarFilas(int desde, int cuantas, std::vector<std::vector<std::string>> filas,
                         std::vector<int> alturas);
    // True when there is exactly one data row and all its cells are empty.
    bool SinDatos() const;
    bool operator==(const TTabla&) const = default;

private:
    std::vector<std::vector<std::string>> celdas_;
    std::vector<int> anchos_;
    std::vector<int> alturas_;
};

inline constexpr int AlturaLinea = 18;       // pixels per text line of a row
inline constexpr double AnchoCaracter = 7.2; // pixels per character of a column

// Lines a cell's text takes in a column of that width: capacity = trunc(width / 7.2); the
// text is wrapped at capacity + 1 characters, breaking after a blank, ",", "-" or "." and at
// its own line breaks. A run with no break point is never cut. At least 1.
int LineasCelda(std::string_view texto, int anchoPixeles);
// Heights the rows should have: 18 x the most lines among the row's cells. Columns of width
// 0 are skipped unless contarSinAncho.
std::vector<int> CalcularAlturasFilas(const TTabla& tabla, bool contarSinAncho = false);
int CalcularAlturaFila(const TTabla& tabla, int fila, bool contarSinAncho = false);
void AjustarAlturaFilas(TTabla& tabla);
// Twin for the grid of the declarations of other aids, which also counts hidden columns.
void AjustarAlturaFilasTodas(TTabla& tabla);

// Fills the only, empty data row or appends a row; values from column 0. Returns true when
// it failed (more values than columns); the table is then unchanged.
bool AnadirFila(TTabla& tabla, const std::vector<std::string>& valores);
// Overwrites the row from column 0 (cells beyond the values keep theirs). Row 0 is never
// written (nothing happens, no failure). True when it failed (no such row, too many values).
bool ModificarFila(TTabla& tabla, int fila, const std::vector<std::string>& valores);
// Sum of the non-empty cells of rows 1.. read with TextoANumero, written with NumeroAImporte.
// A cell that cannot be read throws ErrorVintara("1001").
std::string SumarColumnaImporte(const TTabla& tabla, int columna);
// Same with integer cells, written as a plain integer.
std::string SumarColumnaEntero(const TTabla& tabla, int columna);

} // namespace vintara
