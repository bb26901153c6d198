// Undo and redo of list edits: the stretch of rows an edit changed is all that is kept, and
// putting either side back gives the list and its totals exactly as they were.
#include <gtest/gtest.h>

#include "expenses/ColumnasGasto.h"
#include "expenses/EdicionListas.h"

using namespace vintara;

namespace {

// cfForaTermini is the last column, so the row has a cell for every column and those not set stay
// empty. With no VAT, the presented amount equals the base.
std::vector<std::string> Factura(const std::string& numero, const std::string& importe) {
    std::vector<std::string> f(cfForaTermini + 1);
    f[cfNumero] = numero;
    f[cfProveedor] = "PROVEÏDOR " + numero;
    f[cfBase] = importe;
    f[cfImputado] = importe;
    f[cfIva] = "0,00";
    f[cfImputadoIva] = "0,00";
    f[cfPresentado] = importe;
    return f;
}

// With n = 0 the list keeps its titles and one empty data row, the starting point of the first
// case.
TLineaGasto AmbFactures(int n) {
    TLineaGasto l;
    for (int i = 1; i <= n; ++i)
        AnadirALista(l, ListaGasto::Facturas, Factura("F" + std::to_string(i), "10,00"));
    return l;
}

} // namespace

TEST(EdicionListas, DeshacerYRehacerCadaEdicion) {
    struct Caso {
        const char* nombre;
        int filasIniciales;
        std::function<void(TLineaGasto&)> editar;
        std::size_t antes, despues; // rows kept on each side
    };
    // The counts show how little is kept: adding at the end keeps no old row, and deleting in the
    // middle keeps no new one. The empty data row explains the two 1, 1 cases at the ends of a
    // list's life: the first invoice takes its place, and deleting the only invoice brings it
    // back.
    const std::vector<Caso> casos = {
        {"primera factura en la fila vacía", 0,
         [](TLineaGasto& l) { AnadirALista(l, ListaGasto::Facturas, Factura("A", "5,00")); }, 1, 1},
        {"añadida al final", 3,
         [](TLineaGasto& l) { AnadirALista(l, ListaGasto::Facturas, Factura("A", "5,00")); }, 0, 1},
        {"modificada en medio", 5,
         [](TLineaGasto& l) {
             // Row 0 holds the titles, so row 3 is invoice F3.
             ModificarEnLista(l, ListaGasto::Facturas, 3, Factura("X", "99,00"));
         },
         1, 1},
        {"eliminada en medio", 5,
         [](TLineaGasto& l) { EliminarDeLista(l, ListaGasto::Facturas, 2); }, 1, 0},
        {"eliminada la única", 1,
         [](TLineaGasto& l) { EliminarDeLista(l, ListaGasto::Facturas, 1); }, 1, 1},
        {"importadas", 2,
         [](TLineaGasto& l) {
             AnadirFilasALista(
                 l, ListaGasto::Facturas,
                 {Factura("I1", "1,00"), Factura("I2", "2,00"), Factura("I3", "3,00")});
         },
         0, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        TLineaGasto l = AmbFactures(c.filasIniciales);
        const TLineaGasto inicial = l;
        c.editar(l);
        const TLineaGasto editada = l;
        // The change is worked out by comparing the tables before and after, so it does not depend
        // on which edit was made.
        const TCambioLista cambio =
            DiferenciaLista(ListaGasto::Facturas, inicial.facturas, editada.facturas);
        EXPECT_EQ(cambio.antes.filas.size(), c.antes);
        EXPECT_EQ(cambio.despues.filas.size(), c.despues);
        // The second round starts from what redo left, so a change must apply repeatedly without
        // drifting.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            // True puts back the rows from before the edit, false those from after it.
            AplicarCambioLista(l, cambio, true);
            EXPECT_EQ(l.facturas.NumFilas(), inicial.facturas.NumFilas());
            for (int f = 0; f < inicial.facturas.NumFilas(); ++f)
                EXPECT_EQ(l.facturas.Fila(f), inicial.facturas.Fila(f));
            // Heights are kept apart from the cells, so equal rows alone would not prove the list
            // is restored.
            EXPECT_EQ(l.facturas.Alturas(), inicial.facturas.Alturas());
            EXPECT_EQ(l.t_importpres, inicial.t_importpres);
            AplicarCambioLista(l, cambio, false);
            for (int f = 0; f < editada.facturas.NumFilas(); ++f)
                EXPECT_EQ(l.facturas.Fila(f), editada.facturas.Fila(f));
            EXPECT_EQ(l.t_importpres, editada.t_importpres);
            EXPECT_EQ(l.t_importbase, editada.t_importbase);
        }
    }
}

TEST(EdicionListas, SinCambioNoGuardaNada) {
    const TLineaGasto l = AmbFactures(4);
    EXPECT_TRUE(DiferenciaLista(ListaGasto::Facturas, l.facturas, l.facturas).Vacio());
}

TEST(EdicionListas, LaTablaConservaSiempreUnaFila) {
    TTabla t = AmbFactures(1).facturas;
    // Takes out the only data row and puts nothing in its place; the table supplies an empty one,
    // leaving two rows with the titles.
    t.ReemplazarFilas(1, 1, {}, {});
    EXPECT_EQ(t.NumFilas(), 2);
    EXPECT_TRUE(t.SinDatos());
    // Row 2 is just past the end, so there is nothing there to take out.
    EXPECT_THROW(t.ReemplazarFilas(2, 1, {}, {}), std::out_of_range);
    // The new row has a single cell and comes without a height, so it does not fit the table.
    EXPECT_THROW(t.ReemplazarFilas(1, 0, {{"a"}}, {}), std::invalid_argument);
}
