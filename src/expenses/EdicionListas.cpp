#include "expenses/EdicionListas.h"

#include "expenses/ColumnasGasto.h"

namespace vintara {
namespace {

TTabla& Tabla(TLineaGasto& l, ListaGasto lista) {
    switch (lista) {
    case ListaGasto::Facturas:
        return l.facturas;
    case ListaGasto::Nominas:
        return l.nominas;
    default:
        return l.paises;
    }
}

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

bool AnadirALista(TLineaGasto& l, ListaGasto lista, const std::vector<std::string>& valores) {
    if (lista == ListaGasto::Paises)
        return false;
    TTabla& t = Tabla(l, lista);
    const std::uint64_t antes = t.Version();
    if (AnadirFila(t, valores))
        return false;
    if (lista == ListaGasto::Facturas)
        l.RecalcularFacturasTrasAnadir(antes);
    else
        l.RecalcularNominasTrasAnadir(antes);
    return true;
}

bool AnadirFilasALista(TLineaGasto& l, ListaGasto lista,
                       const std::vector<std::vector<std::string>>& filas) {
    if (lista == ListaGasto::Paises)
        return false;
    TTabla& t = Tabla(l, lista);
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
    if (fila < 1 || ModificarFila(Tabla(l, lista), fila, valores))
        return false;
    Recalcular(l, lista);
    return true;
}

void EliminarDeLista(TLineaGasto& l, ListaGasto lista, int fila) {
    if (lista == ListaGasto::Paises)
        return;
    TTabla& t = Tabla(l, lista);
    if (fila < 1 || fila >= t.NumFilas())
        return;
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
