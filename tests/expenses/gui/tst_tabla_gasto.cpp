// An expense list as its view shows it: titles, cells, hidden one-pixel columns, row heights
// and fitted widths; the chosen row kept across refreshes; a copy of its own that outlives
// the line's table; Ctrl+V handed to the frame.
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "expenses/gui/TModeloTabla.h"
#include "expenses/gui/TTablaGasto.h"
#include "shell/gui/CampoFiltro.h"
#include "storage/Utilidades/Rejilla.h"

using namespace vintara;

namespace {

// Three columns, the middle one hidden (one pixel); rows "a0".."aN" with the given heights.
TTabla Tabla(const std::vector<int>& alturas, const std::string& prefijo = "a") {
    TTabla t({"Número", "País", "Concepte de la factura"}, {40, 1, 60});
    for (std::size_t r = 0; r < alturas.size(); ++r)
        (void)AnadirFila(t, {prefijo + std::to_string(r), "ES", "Material divers"});
    std::vector<int> h{18};
    h.insert(h.end(), alturas.begin(), alturas.end());
    t.FijarAlturas(h);
    return t;
}

QString Celda(const QTableView& v, int r, int c) {
    return v.model()->index(r, c).data().toString();
}

} // namespace

class TstTablaGasto : public QObject {
    Q_OBJECT

private slots:
    void muestraCeldasTitulosAlturasYAnchos() {
        TTablaGasto v;
        v.Mostrar(Tabla({18, 36, 18, 54}));
        QCOMPARE(v.model()->rowCount(), 4);
        QCOMPARE(v.model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Concepte de la factura"));
        QCOMPARE(Celda(v, 1, 0), QStringLiteral("a1"));
        QCOMPARE(Celda(v, 3, 2), QStringLiteral("Material divers"));
        QVERIFY(!v.isColumnHidden(0));
        QVERIFY(v.isColumnHidden(1));
        const std::vector<int> alturas{TTablaGasto::kAlturaMinima, 36, TTablaGasto::kAlturaMinima,
                                       54};
        for (int r = 0; r < 4; ++r)
            QCOMPARE(v.rowHeight(r), alturas[static_cast<std::size_t>(r)]);
        // Widths are fitted when the list shows: never below the table's, and wide enough
        // for the title.
        v.resize(600, 300);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QFontMetrics fm(v.horizontalHeader()->font());
        QVERIFY(v.columnWidth(0) >= 40);
        QVERIFY(v.columnWidth(2) >= fm.horizontalAdvance(QStringLiteral("Concepte de la factura")));
        // Mostly tall rows: the tall height is the default, the short ones are set.
        v.Mostrar(Tabla({36, 36, 18, 36}));
        QCOMPARE(v.rowHeight(2), TTablaGasto::kAlturaMinima);
        QCOMPARE(v.rowHeight(3), 36);
    }

    void laFilaTriadaEsConservaIUnaCopiaSobreviuLaTaula() {
        TTablaGasto v;
        auto linea = std::make_unique<TTabla>(Tabla({18, 18, 18}));
        v.Mostrar(*linea);
        v.selectRow(2);
        QCOMPARE(v.FilaActual(), 2);
        // The same table again touches nothing; a changed one is shown with the row kept.
        QSignalSpy reinicios(v.model(), &QAbstractItemModel::modelReset);
        v.Mostrar(*linea);
        QCOMPARE(reinicios.count(), 0);
        linea->FijarCelda(3, 0, "nou");
        v.Mostrar(*linea);
        QCOMPARE(reinicios.count(), 1);
        QCOMPARE(Celda(v, 2, 0), QStringLiteral("nou"));
        QCOMPARE(v.FilaActual(), 2);
        // The line's table goes (built again elsewhere): the view still shows what it had.
        linea.reset();
        QCOMPARE(Celda(v, 2, 0), QStringLiteral("nou"));
        QCOMPARE(v.grab().isNull(), false);
        // A shorter list drops a row chosen past its end.
        v.Mostrar(Tabla({18}, "b"));
        QCOMPARE(v.model()->rowCount(), 1);
        QCOMPARE(Celda(v, 0, 0), QStringLiteral("b0"));
        QCOMPARE(v.FilaActual(), -1);
    }

    // Filtering and sorting change what shows, not what is stored: the row chosen is still
    // told by its stored position, and each row keeps its own height.
    void filtreIOrdreNomesDeLaVista() {
        TTabla t({"Número", "Data", "Import"}, {40, 40, 40});
        for (auto [n, d, i] : {std::tuple{"F-1", "10/05/2012", "1.200,00"},
                               {"ACME-2", "02/01/2013", "90,50"},
                               {"F-3", "28/12/2011", "-10,00"},
                               {"acmè-4", "", "12.000,00"}})
            (void)AnadirFila(t, {n, d, i});
        t.FijarAlturas({18, 18, 40, 18, 18});
        const TTabla guardada = t;
        TTablaGasto v;
        auto* filtro = v.CrearFiltro(QStringLiteral("factures"), nullptr);
        std::unique_ptr<QWidget> propietari(filtro);
        v.Mostrar(t);
        QCOMPARE(filtro->Cuenta(), QStringLiteral("4 de 4"));
        filtro->Campo()->setText(QStringLiteral(" Acme "));
        QCOMPARE(filtro->Cuenta(), QStringLiteral("2 de 4"));
        QCOMPARE(Celda(v, 1, 0), QStringLiteral("acmè-4"));
        v.selectRow(1);
        QCOMPARE(v.FilaActual(), 3);
        QCOMPARE(v.rowHeight(0), 40); // ACME-2's height went with it
        filtro->Campo()->setText(QStringLiteral("1.2"));
        QCOMPARE(filtro->Cuenta(), QStringLiteral("1 de 4"));
        filtro->Campo()->clear();
        QCOMPARE(v.FilaActual(), -1);

        auto columna = [&](int c) {
            QStringList s;
            for (int r = 0; r < v.model()->rowCount(); ++r)
                s << Celda(v, r, c);
            return s;
        };
        v.sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(columna(2), (QStringList{"-10,00", "90,50", "1.200,00", "12.000,00"}));
        v.sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(columna(0), (QStringList{"acmè-4", "F-3", "F-1", "ACME-2"}));
        v.selectRow(3);
        QCOMPARE(v.FilaActual(), 1);
        QCOMPARE(v.rowHeight(3), 40);
        // A refreshed list keeps the view's order; the stored one never changed.
        v.Mostrar(t);
        QCOMPARE(columna(0), (QStringList{"acmè-4", "F-3", "F-1", "ACME-2"}));
        QCOMPARE(v.FilaActual(), 1);
        QCOMPARE(v.Modelo().Tabla().Fila(1), guardada.Fila(1));
        v.sortByColumn(-1, Qt::AscendingOrder);
        QCOMPARE(columna(0), (QStringList{"F-1", "ACME-2", "F-3", "acmè-4"}));
    }

    // A list with nothing in it counts none: its one blank row is the grid's, not an entry.
    void llistaBuidaCompteZero() {
        TTablaGasto v;
        auto* filtro = v.CrearFiltro(QStringLiteral("nòmines"), nullptr);
        std::unique_ptr<QWidget> propietari(filtro);
        TTabla t({"DNI persona", "Nom persona"}, {40, 40});
        v.Mostrar(t);
        QCOMPARE(filtro->Cuenta(), QStringLiteral("0 de 0"));
        filtro->Campo()->setText(QStringLiteral("x"));
        QCOMPARE(filtro->Cuenta(), QStringLiteral("0 de 0"));
        filtro->Campo()->clear();
        (void)AnadirFila(t, {"38471625P", "Maria"});
        v.Mostrar(t);
        QCOMPARE(filtro->Cuenta(), QStringLiteral("1 de 1"));
    }

    void ctrlVEsPassaAlMarc() {
        TTablaGasto v;
        v.Mostrar(Tabla({18}));
        QSignalSpy enganxar(&v, &TTablaGasto::Enganxar);
        QTest::keyClick(&v, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(enganxar.count(), 1);
        QMetaObject::invokeMethod(&v, "paste");
        QCOMPARE(enganxar.count(), 2);
    }
};

QTEST_MAIN(TstTablaGasto)
#include "tst_tabla_gasto.moc"
