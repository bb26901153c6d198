/*
 * Edits the three lists of an expense line and records edits so that they can be undone. The
 * public functions pick the table with TablaLista, change its rows and then call Recalcular, so
 * the totals follow the rows. Row 0 of a table holds the titles and data starts at row 1, which is
 * why the loops and checks begin there. DiferenciaLista compares two states of a list, and
 * AplicarCambioLista moves the list from one to the other.
 */
#include "expenses/EdicionListas.h"

#include "expenses/ColumnasGasto.h"

namespace vintara {
namespace {

void Recalcular(TLineaGasto& l, ListaGasto lista) {
    switch (lista) {
    case ListaGasto::Facturas:
        l.RecalcularFacturas();
        break;
    case ListaGasto::Nominas:
        l.RecalcularNominas();
        break;
    default:
        l.RecalcularPaises();
    }
}

} // namespace

TTabla& TablaLista(TLineaGasto& l, ListaGasto lista) {
    switch (lista) {
    case ListaGasto::Facturas:
        return l.facturas;
    case ListaGasto::Nominas:
        return l.nominas;
    default:
        return l.paises;
    }
}

const TTabla& TablaLista(const TLineaGasto& l, ListaGasto lista) {
    // The cast only reuses the selection above; nothing is written, and the result is const again.
    return TablaLista(const_cast<TLineaGasto&>(l), lista);
}

// Cuts the equal rows at both ends and keeps what lies between. From A, B, C to A, X, B, C, inicio
// stops at 2 and fin reaches 2, so antes is empty and despues holds X. A row counts as equal only
// if its height matches too.
TCambioLista DiferenciaLista(ListaGasto lista, const TTabla& antes, const TTabla& despues) {
    auto igual = [&](int fa, int fd) {
        return antes.Fila(fa) == despues.Fila(fd) && antes.Altura(fa) == despues.Altura(fd);
    };
    const int na = antes.NumFilas(), nd = despues.NumFilas();
    int inicio = 1;
    while (inicio < na && inicio < nd && igual(inicio, inicio))
        ++inicio;
    int fin = 0; // equal rows at the end, not overlapping the equal start
    while (na - fin - 1 >= inicio && nd - fin - 1 >= inicio && igual(na - fin - 1, nd - fin - 1))
        ++fin;
    TCambioLista c;
    c.lista = lista;
    c.desde = inicio;
    c.alturaTitulosAntes = antes.Altura(0);
    c.alturaTitulosDespues = despues.Altura(0);
    for (int f = inicio; f < na - fin; ++f) {
        c.antes.filas.push_back(antes.Fila(f));
        c.antes.alturas.push_back(antes.Altura(f));
    }
    for (int f = inicio; f < nd - fin; ++f) {
        c.despues.filas.push_back(despues.Fila(f));
        c.despues.alturas.push_back(despues.Altura(f));
    }
    return c;
}

// Expects the list to be in the opposite state of the change, because it replaces as many rows as
// that side had, starting at desde.
void AplicarCambioLista(TLineaGasto& l, const TCambioLista& c, bool deshacer) {
    const TTramoLista& quitar = deshacer ? c.despues : c.antes;
    const TTramoLista& poner = deshacer ? c.antes : c.despues;
    TTabla& t = TablaLista(l, c.lista);
    t.ReemplazarFilas(c.desde, static_cast<int>(quitar.filas.size()), poner.filas, poner.alturas);
    Recalcular(l, c.lista);
    // Done last, so that the recorded title height stands whatever the steps before did to it.
    t.FijarAltura(0, deshacer ? c.alturaTitulosAntes : c.alturaTitulosDespues);
}

bool AnadirALista(TLineaGasto& l, ListaGasto lista, const std::vector<std::string>& valores) {
    // A true result from AnadirFila means that the values were refused; the totals are then left
    // alone.
    if (lista == ListaGasto::Paises || AnadirFila(TablaLista(l, lista), valores))
        return false;
    Recalcular(l, lista);
    return true;
}

bool AnadirFilasALista(TLineaGasto& l, ListaGasto lista,
                       const std::vector<std::vector<std::string>>& filas) {
    if (lista == ListaGasto::Paises)
        return false;
    TTabla& t = TablaLista(l, lista);
    // All widths are checked before the first row is added, so a refusal leaves the list as it
    // was.
    for (const auto& f : filas)
        if (static_cast<int>(f.size()) > t.NumColumnas())
            return false;
    for (const auto& f : filas)
        AnadirFila(t, f);
    Recalcular(l, lista);
    return true;
}

bool ModificarEnLista(TLineaGasto& l, ListaGasto lista, int fila,
                      const std::vector<std::string>& valores) {
    if (fila < 1 || ModificarFila(TablaLista(l, lista), fila, valores))
        return false;
    Recalcular(l, lista);
    return true;
}

void EliminarDeLista(TLineaGasto& l, ListaGasto lista, int fila) {
    if (lista == ListaGasto::Paises)
        return;
    TTabla& t = TablaLista(l, lista);
    if (fila < 1 || fila >= t.NumFilas())
        return;
    // Two rows are the titles and one data row. That last row is emptied rather than removed, so
    // the list keeps a data row; if its key cell is empty there is nothing to do.
    if (t.NumFilas() == 2) {
        const int clave =
            lista == ListaGasto::Facturas ? static_cast<int>(cfNumero) : static_cast<int>(cnDni);
        if (t.Celda(1, clave).empty())
            return;
        t.Vaciar();
    } else {
        t.EliminarFila(fila);
    }
    Recalcular(l, lista);
}

std::vector<std::string> NombresPaises(const TLineaGasto& l) {
    std::vector<std::string> v;
    for (int f = 1; f < l.paises.NumFilas(); ++f)
        if (!l.paises.Celda(f, cpNombre).empty())
            v.push_back(l.paises.Celda(f, cpNombre));
    return v;
}

} // namespace vintara
