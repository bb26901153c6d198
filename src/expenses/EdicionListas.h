#pragma once
// Add, edit and remove on the lists of an expense line, each followed by the totals of the
// list, as the line's commands and entry dialogs do.
#include <string>
#include <vector>

#include "expenses/LineaGasto.h"

namespace vintara {

enum class ListaGasto { Facturas, Nominas, Paises };

// Fills the empty first data row or appends a row. False when the values do not fit.
bool AnadirALista(TLineaGasto& linea, ListaGasto lista, const std::vector<std::string>& valores);
// Appends several rows in one pass and recomputes the totals once (an import). False, with
// the list unchanged, when any row does not fit.
bool AnadirFilasALista(TLineaGasto& linea, ListaGasto lista,
                       const std::vector<std::vector<std::string>>& filas);
// Overwrites a data row. False when there is no such row or the values do not fit.
bool ModificarEnLista(TLineaGasto& linea, ListaGasto lista, int fila,
                      const std::vector<std::string>& valores);
// Removes a data row: with several data rows the rows below move up; a single data row is
// emptied when it holds an entry (invoices: a number; payrolls: a document). Countries come
// from the project data and are never removed.
void EliminarDeLista(TLineaGasto& linea, ListaGasto lista, int fila);
// The list's table in the line.
TTabla& TablaLista(TLineaGasto& linea, ListaGasto lista);
const TTabla& TablaLista(const TLineaGasto& linea, ListaGasto lista);

// What one edit of a list changed, kept to undo and redo it: from data row `desde` on, the
// rows `antes` became the rows `despues` (an edit, an add, a removal or an import touches
// one stretch, so only that stretch is kept, whatever the list's size).
struct TTramoLista {
    std::vector<std::vector<std::string>> filas;
    std::vector<int> alturas;
};
struct TCambioLista {
    ListaGasto lista = ListaGasto::Facturas;
    int desde = 1;
    TTramoLista antes, despues;
    int alturaTitulosAntes = 0, alturaTitulosDespues = 0; // the title row fits its rows
    bool Vacio() const {
        return antes.filas.empty() && despues.filas.empty() &&
               alturaTitulosAntes == alturaTitulosDespues;
    }
};
TCambioLista DiferenciaLista(ListaGasto lista, const TTabla& antes, const TTabla& despues);
// Puts one side of the change back (deshacer: the rows before) and recomputes the list's
// totals as an edit does.
void AplicarCambioLista(TLineaGasto& linea, const TCambioLista& cambio, bool deshacer);

// The names of the line's countries, for the invoice dialog's country picker.
std::vector<std::string> NombresPaises(const TLineaGasto& linea);

} // namespace vintara
