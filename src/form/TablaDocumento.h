#pragma once
// How a grid becomes a document tabla and back: one fila per grid row (the header row is
// not stored, so the last fila is empty) and one columna per column plus one empty.
#include "storage/Documento.h"
#include "storage/Utilidades/Rejilla.h"

namespace vintara {

FilasTabla CodificarTabla(const TTabla& tabla);
// The grid as a document tabla read in place (fila i is row i + 1); it refers to the grid.
TTablaExterna TablaExterna(std::string_view id, const TTabla& tabla);
// The same written straight into the document's tabla id, reading the cells in place (the
// participants' grid holds their texts: megabytes each).
void EscribirTabla(TSolicitud& doc, std::string_view id, const TTabla& tabla);
// The grid gets as many rows as there are filas; fila i fills row i + 1 column by column;
// values beyond the grid's last row or column are ignored; the columns are not changed.
void DecodificarTabla(const FilasTabla& filas, TTabla& tabla);
// The same taking the cells over (a grid of participants' texts is not copied twice).
void DecodificarTabla(FilasTabla&& filas, TTabla& tabla);
// True when a grid of that many columns decoded from filas encodes back to filas exactly.
bool TablaReversible(const FilasTabla& filas, int columnas);

} // namespace vintara
