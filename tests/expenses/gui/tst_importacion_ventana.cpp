// Import, paste and export in the expense frame of a real justification window: the wizard
// reads the file, maps the columns, shows every row checked with its errors on their cells,
// and the import is one undo step; a pasted spreadsheet copy opens the wizard at the
// columns; a presented document takes nothing; an export reads back to the same rows.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "expenses/ColumnasGasto.h"
#include "expenses/gui/TFImportacion.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/Justificacion.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFPIC.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;

namespace {

// Drives the import wizard from code: each test queues a closure in AvisosGuion, then imports,
// pastes or drops a file, and the wizard that opens is handed to the closure, which fills in the
// pages and returns the dialog's result. The closure has to be queued before the action that opens
// the dialog. What it sees is copied into locals of the test and compared after the call, because
// QCOMPARE and QVERIFY leave with a bare return, which a closure returning int cannot contain. The
// results are then read from the list, the totals and the messages of the frame.
const char* const kMaquinaria = "Compra de maquinària";

// Goes forward through the wizard as its Next and Import buttons do; false when a page
// refused (its message is among the ones shown).
bool Avanzar(TFImportacion& w) {
    // Validating first lets the caller tell a refusal from a step forward. QWizard::next()
    // validates the page again before it moves, so a page's validation must stand being run twice.
    if (!w.validateCurrentPage())
        return false;
    // The preview is the last page: validating it is all there is to do, and there is no page to
    // move on to.
    if (w.currentId() != TFImportacion::PaginaVista)
        w.next();
    return true;
}

// Reads one column in the order the view's model gives, top to bottom. A list without entries
// still has its blank row, so it gives one empty string and not an empty QStringList.
QStringList Columna(const QTableView* t, int columna) {
    QStringList s;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        s << test::TextoCelda(t, r, columna);
    return s;
}

} // namespace

// QtTest runs init and cleanup around every test slot, so each test starts with its own main
// window and a new document "Prova", and the slots do not depend on their order.
class TstImportacionVentana : public test::PruebaVentanas {
    Q_OBJECT

    TFrameDespesa* Maquinaria(TFPIC& v) {
        // The frame is found by the concept of its line and not by its position, so the order of
        // the lines may change; null when no frame has that concept.
        for (TFrameDespesa* f : v.Frames())
            if (f->Linea().xmlConcepte == kMaquinaria)
                return f;
        return nullptr;
    }

private slots:
    // Only creates the document; each test opens its window itself, which leaves room to mark the
    // document as presented before the window loads it.
    void init() {
        AbrirPrincipal();
        test::CrearJustificacionPrueba(*espacio, "Prova");
    }
    void cleanup() { CerrarPrincipal(); }

    // Takes a file of three rows, one of them wrong, through the preview, the refusal, the import
    // without the wrong row, and then undo and redo.
    void libroConErroresVistaPreviaYUnPaso() {
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        TFrameDespesa* f = Maquinaria(*v);
        QVERIFY(f);
        const QString ruta =
            QString::fromStdString((test::Fixtures() / "importacion" / "factures.xlsx").string());
        QString resumen, tooltip;
        bool pintada = false, rechazo = false;
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TFImportacion&>(d);
            // A QWizard has no current page until it is shown or restarted. Restarting puts it on
            // its first page, where the closure's count of steps begins.
            w.restart();
            w.Ruta()->setText(ruta);
            if (!Avanzar(w))
                return int(QDialog::Rejected);
            // The column names of the file found their fields; the extra one none.
            if (!w.Columna("numfactura") ||
                w.Columna("numfactura")->currentText() != "Num. factura")
                return int(QDialog::Rejected);
            if (!Avanzar(w))
                return int(QDialog::Rejected);
            // The summary is read on the preview page, after two steps forward, once the rows have
            // been checked.
            resumen = w.Resumen()->text();
            // File row 4: the imputed amount above the base, on the imputed cell.
            const QAbstractItemModel* m = w.Vista()->model();
            // The titles are on row 1 of the file, so model row 0 is file row 2 and model row 2 is
            // file row 4. A valid background marks a cell with an error; should several be
            // painted, the tooltip kept is that of the last one.
            for (int c = 1; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(2, c);
                if (m->data(i, Qt::BackgroundRole).isValid()) {
                    pintada = true;
                    tooltip = m->data(i, Qt::ToolTipRole).toString();
                }
            }
            // The refusal leaves the wizard on the preview, so the same closure can tick the
            // option to omit the wrong rows and validate again.
            rechazo = !w.validateCurrentPage(); // refusing rows with errors is the default
            w.Omitir()->setChecked(true);
            return w.validateCurrentPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // Counted before the import, so that the check below measures only the steps the import
        // adds.
        const int pasos = v->Historial()->count();
        f->Importar(ListaGasto::Facturas);
        QCOMPARE(resumen, QStringLiteral("3 files: 2 correctes, 1 amb errors."));
        QVERIFY(pintada);
        QVERIFY2(tooltip.contains(QStringLiteral("import base")), qPrintable(tooltip));
        QVERIFY(rechazo);
        // Three rows read less the one with errors leaves the two imported; the message gives both
        // numbers.
        QCOMPARE(avisos.Textos().last(),
                 QStringLiteral("S'han importat 2 factures. S'ha omès 1 fila amb errors."));
        QTableView* t = f->Tabla(ListaGasto::Facturas);
        QCOMPARE(Columna(t, cfNumero), (QStringList{"F-001", "F-002"}));
        QCOMPARE(Columna(t, cfNifProveedor)[0], QStringLiteral("B17000001"));
        // The amount itself is not fixed here, only that it is not zero; it is kept to check that
        // redo brings back the same total.
        const QString total = f->Campo("t_importpres")->text();
        QVERIFY(total != QStringLiteral("0,00"));
        // One import, one step, which undoes and redoes as a whole.
        QCOMPARE(v->Historial()->count(), pasos + 1);
        QCOMPARE(principal->Accion("Desfer")->toolTip(), QStringLiteral("Importar 2 factures"));
        principal->Accion("Desfer")->trigger();
        // Undoing leaves the list as it was before the import: one blank row, hence one empty
        // string.
        QCOMPARE(Columna(t, cfNumero), QStringList{QString()});
        QCOMPARE(f->Campo("t_importpres")->text(), QStringLiteral("0,00"));
        principal->Accion("Refer")->trigger();
        QCOMPARE(Columna(t, cfNumero), (QStringList{"F-001", "F-002"}));
        // The profile is written at the root of the workspace, outside the document, so it serves
        // later imports too.
        QCOMPARE(f->Campo("t_importpres")->text(), total);
        // The mapping is remembered for the next file with the same column names.
        QVERIFY(std::filesystem::exists(espacio->Raiz() / "PerfilsImportacio.txt"));
    }

    // Imports a CSV whose titles match no field name, choosing every column and both conventions
    // by hand, then opens the same file again to see that the choices were kept.
    void csvDialectoYColumnasElegidas() {
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        TFrameDespesa* f = Maquinaria(*v);
        // Windows-1252, commas, decimal points, US dates, the accounting system's own names.
        const std::string csv = "Factura,Data,CIF,Nom,Concepte,Base,Imputat,IVA,IVA imp,"
                                "Pagament,Pagat,Ajuts\r\n"
                                "A-1,03/15/2012,B17000001,Prove\xEF"
                                "dor,Torn,\"1,200.50\","
                                "1000.00,252.11,210.00,04/02/2012,SI,0\r\n";
        const std::filesystem::path fichero = tmp->ruta() / "compres.csv";
        // The ï of the supplier is the single byte 0xEF, as in Windows-1252. The literal above is
        // split right after it because the d that follows is also a hexadecimal digit and would be
        // taken as part of the escape.
        test::EscribirTodo(fichero, csv);
        QString detectado;
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TFImportacion&>(d);
            w.restart();
            w.Ruta()->setText(QString::fromStdString(fichero.string()));
            if (!Avanzar(w))
                return int(QDialog::Rejected);
            // The count in this label includes the titles: one titles row and one invoice make the
            // "2 files" expected below.
            detectado = w.findChild<QLabel*>(QStringLiteral("detectat"))->text();
            // Field name on the left, title in the CSV on the right; the twelve pairs cover the
            // twelve columns of the file.
            const std::pair<const char*, const char*> mapa[] = {{"numfactura", "Factura"},
                                                                {"datafactura", "Data"},
                                                                {"NIFproveidor", "CIF"},
                                                                {"proveidor", "Nom"},
                                                                {"detall", "Concepte"},
                                                                {"importbase", "Base"},
                                                                {"importimputat", "Imputat"},
                                                                {"importiva", "IVA"},
                                                                {"importimputativa", "IVA imp"},
                                                                {"datapagament", "Pagament"},
                                                                {"pagada", "Pagat"},
                                                                {"altresajuts", "Ajuts"}};
            for (const auto& [campo, columna] : mapa)
                w.Columna(campo)->setCurrentText(QString::fromLatin1(columna));
            // Entry 1 is the decimal point convention, so "1,200.50" is read as 1200.50 and shown
            // in the list as 1.200,50.
            w.Decimal()->setCurrentIndex(1);
            // Entry 2 reads the month first: 03/15/2012 becomes 15/03/2012. Read day first, it
            // would have no valid month.
            w.Fecha()->setCurrentIndex(2);
            if (!Avanzar(w))
                return int(QDialog::Rejected);
            return w.validateCurrentPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        f->Importar(ListaGasto::Facturas);
        QCOMPARE(detectado, QStringLiteral("Llegit com a Windows-1252, separat per «,». 2 files."));
        QTableView* t = f->Tabla(ListaGasto::Facturas);
        QCOMPARE(Columna(t, cfProveedor), QStringList{QStringLiteral("Proveïdor")});
        QCOMPARE(Columna(t, cfBase), QStringList{QStringLiteral("1.200,50")});
        QCOMPARE(Columna(t, cfFecha), QStringList{QStringLiteral("15/03/2012")});

        // The next file with the same names finds the columns and conventions chosen.
        QString columna, decimal;
        // This time nothing is chosen: the closure only moves to the columns page and reads what
        // is already set there. It rejects the dialog, so the list keeps its single row.
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TFImportacion&>(d);
            w.restart();
            w.Ruta()->setText(QString::fromStdString(fichero.string()));
            Avanzar(w);
            columna = w.Columna("importiva")->currentText();
            decimal = w.Decimal()->currentText();
            return int(QDialog::Rejected);
        });
        f->Importar(ListaGasto::Facturas);
        QCOMPARE(columna, QStringLiteral("IVA"));
        QCOMPARE(decimal, QStringLiteral("1,234.56 (punt decimal)"));
    }

    // Pasted cells are rows by default, in the list's order; their first row is taken as
    // the titles only when the user says so on the first page, reachable again with Back.
    void enganxarSenseCapcaleraIEnrere() {
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        TFrameDespesa* f = Maquinaria(*v);
        QTableView* t = f->Tabla(ListaGasto::Facturas);
        // In the list's order: country, number, NIF, supplier, date, detail, four amounts...
        const QString fila = QStringLiteral(
            "\tP-%1\tB17000001\tFerros\t10/05/2012\tEines\t100,00\t100,00\t21,00\t21,00\t\t"
            "20/05/2012\tSI\t\t0\n");
        // Each line has fifteen cells, one for each column in the list's order. The leading tab is
        // the empty country, and the other empty cells hold the place of columns without a value.
        QApplication::clipboard()->setText(fila.arg(1) + fila.arg(2));
        // Starting at -1 makes the comparisons below fail if the closure never runs, since 0 is a
        // value expected of the titles row.
        int inicio = -1, capcalera = -1;
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TFImportacion&>(d);
            w.restart();
            inicio = w.currentId();
            capcalera = w.findChild<QSpinBox*>(QStringLiteral("capcalera"))->value();
            // Two steps lead from the file page through the columns to the preview; validating
            // that third page finishes the import.
            for (int i = 0; i < 2; ++i)
                if (!Avanzar(w))
                    return int(QDialog::Rejected);
            return w.validateCurrentPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // The key goes to the list itself, so this also covers the way from the list to its frame.
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(inicio, int(TFImportacion::PaginaFichero));
        QCOMPARE(capcalera, 0);
        QCOMPARE(Columna(t, cfNumero), (QStringList{QStringLiteral("P-1"), QStringLiteral("P-2")}));
        // Two rows of 100,00 plus 21,00 of VAT each: 2 × 121,00 = 242,00.
        QCOMPARE(f->Campo("t_importpres")->text(), QStringLiteral("242,00"));

        // A titles row pasted too: chosen on the first page after going back from the next.
        QApplication::clipboard()->setText(
            QStringLiteral("Num. factura\tData factura\tNIF Proveïdor\tProveïdor\tDetall "
                           "factura\tImport base\tImport imputat\tImport IVA\tImport imputat "
                           "IVA\tData pagament\tPagat\t% altres ajuts\n"
                           "P-3\t10/05/2012\tB17000001\tFerros\tEines\t100,00\t100,00\t21,00\t"
                           "21,00\t20/05/2012\tSI\t0\n"));
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TFImportacion&>(d);
            w.restart();
            if (!Avanzar(w))
                return int(QDialog::Rejected);
            // The first step took the titles as one more row. Going back and setting the titles
            // row to 1 makes the wizard read the columns again by their names, which this copy
            // needs: it has twelve cells and not the list's fifteen.
            w.back();
            if (w.currentId() != TFImportacion::PaginaFichero)
                return int(QDialog::Rejected);
            w.findChild<QSpinBox*>(QStringLiteral("capcalera"))->setValue(1);
            for (int i = 0; i < 2; ++i)
                if (!Avanzar(w))
                    return int(QDialog::Rejected);
            return w.validateCurrentPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        // The new row goes after the two already there; a paste does not replace the list.
        QCOMPARE(Columna(t, cfNumero), (QStringList{QStringLiteral("P-1"), QStringLiteral("P-2"),
                                                    QStringLiteral("P-3")}));
    }

    // A spreadsheet dropped on a list: the wizard opens with the file already read, for that
    // list only, and goes on as if the file had been chosen in it. Anything else is refused
    // while dragged, with its reason at the pointer, and nothing opens.
    void soltarUnFitxerObreLAssistentAmbEll() {
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        TFrameDespesa* f = Maquinaria(*v);
        // In a scrolling view such as QTableView the drops arrive at the viewport, not at the view
        // itself.
        QWidget* llista = f->Tabla(ListaGasto::Facturas)->viewport();
        const QString xlsx =
            QString::fromStdString((test::Fixtures() / "importacion" / "factures.xlsx").string());
        QString ruta, llistes;
        bool llegit = false;
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TFImportacion&>(d);
            w.restart();
            // The path and the table are read before any step, so they show what the drop itself
            // set up.
            ruta = w.Ruta()->text();
            llegit = w.Tabla() != nullptr;
            // All the entries are joined into one text, so finding exactly "Factures" also proves
            // that no other list is on offer.
            for (int i = 0; i < w.ListaElegida()->count(); ++i)
                llistes += w.ListaElegida()->itemText(i);
            if (!Avanzar(w) || !Avanzar(w))
                return int(QDialog::Rejected);
            w.Omitir()->setChecked(true);
            return w.validateCurrentPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QVERIFY(test::Soltar(llista, {QUrl::fromLocalFile(xlsx)}));
        // The wizard opens from the event loop after the drop has been answered, so the check has
        // to wait for it.
        QTRY_COMPARE(avisos.dialogosMostrados.size(), std::size_t(1));
        QCOMPARE(ruta, xlsx);
        QVERIFY(llegit);
        QCOMPARE(llistes, QStringLiteral("Factures"));
        QCOMPARE(Columna(f->Tabla(ListaGasto::Facturas), cfNumero),
                 (QStringList{"F-001", "F-002"}));

        // This test writes no such file, so the refusal has to come without reading any contents.
        const QString pdf = QString::fromStdString((tmp->ruta() / "factura.pdf").string());
        struct Cas {
            QList<QUrl> urls;
            QString motiu;
        } casos[] = {
            {{QUrl::fromLocalFile(pdf)}, "«factura.pdf» no és un fitxer CSV, XLSX o ODS."},
            {{QUrl::fromLocalFile(xlsx), QUrl::fromLocalFile(xlsx)},
             "Deixeu-hi anar un sol fitxer cada vegada."},
            {{QUrl(QStringLiteral("https://example.org/factures.csv"))},
             "Només es poden importar fitxers d'aquest ordinador."},
            {{}, "Aquí només s'hi pot deixar anar un fitxer CSV, XLSX o ODS."}, // plain text
        };
        for (const Cas& c : casos) {
            // Dismisses the tip of the case before. As the four reasons differ, a text left over
            // could not pass for the expected one either.
            QToolTip::hideText();
            QVERIFY(!test::Soltar(llista, c.urls));
            QCOMPARE(QToolTip::text(), c.motiu);
        }
        // Opening is deferred, so the event loop must run for a while before the unchanged count
        // means anything; the 1 is the wizard of the accepted drop.
        QTest::qWait(50); // nothing waits to open
        QCOMPARE(avisos.dialogosMostrados.size(), std::size_t(1));

        // A payroll list takes its file for payrolls.
        TFrameDespesa* n = nullptr;
        // Goes through the participants, counted from 1, until one has a line that shows payrolls
        // and no invoices. The loop stops with that participant still selected, so the frame found
        // is one of those on show.
        for (int fila = 1; fila <= v->Modelo()->NumParticipantes() && !n; ++fila) {
            v->SeleccionarParticipante(fila);
            for (TFrameDespesa* g : v->Frames())
                if (g->Linea().nominasVisible && !g->Linea().facturasVisible)
                    n = g;
        }
        QVERIFY(n);
        llistes.clear();
        // No restart and no steps here: the path and the list are already set when the wizard
        // opens, and the dialog is rejected because nothing needs importing.
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TFImportacion&>(d);
            ruta = w.Ruta()->text();
            llistes = w.ListaElegida()->currentText();
            return int(QDialog::Rejected);
        });
        const QString ods =
            QString::fromStdString((test::Fixtures() / "importacion" / "nomines.ods").string());
        QVERIFY(
            test::Soltar(n->Tabla(ListaGasto::Nominas)->viewport(), {QUrl::fromLocalFile(ods)}));
        QTRY_COMPARE(avisos.dialogosMostrados.size(), std::size_t(2));
        QCOMPARE(ruta, ods);
        QCOMPARE(llistes, QStringLiteral("Nòmines"));
    }

    // A presented document takes no file: the pointer says no, and why.
    void presentadaRebutjaElFitxerSoltat() {
        // Marked before the window opens, so that the frame is built already knowing the document
        // is presented.
        test::MarcarPresentada(espacio->Documento("Prova"), "Presentada", "123456");
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        const QString xlsx =
            QString::fromStdString((test::Fixtures() / "importacion" / "factures.xlsx").string());
        // The disabled list gets no drag events: the window system gives them to its box.
        QTableView* llista = Maquinaria(*v)->Tabla(ListaGasto::Facturas);
        QVERIFY(!llista->isEnabled());
        QVERIFY(!llista->viewport()->acceptDrops());
        // The drop is made on the parent because that is the widget that would get it on screen;
        // it must refuse and give the reason.
        QVERIFY(!test::Soltar(llista->parentWidget(), {QUrl::fromLocalFile(xlsx)}));
        QCOMPARE(QToolTip::text(), QStringLiteral("La sol·licitud està presentada; cal editar-la "
                                                  "abans d'importar-hi dades."));
        // Gives a deferred wizard time to appear, as otherwise the count of zero would prove
        // nothing.
        QTest::qWait(50);
        QCOMPARE(avisos.dialogosMostrados.size(), std::size_t(0));
    }

    // A document dropped on a list opens as when dropped on the main window.
    void unDocumentSoltatSobreLaLlistaSObre() {
        AvisosGuion avisos;
        const auto altra = test::CrearJustificacionPrueba(*espacio, "Altra");
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        // The list takes the drop although a document is not something to import: it ends as a
        // second document window, with no wizard.
        QVERIFY(test::Soltar(Maquinaria(*v)->Tabla(ListaGasto::Facturas)->viewport(),
                             {QUrl::fromLocalFile(QString::fromStdString(altra.string()))}));
        QTRY_COMPARE(principal->VentanasDocumento().size(), std::size_t(2));
        QCOMPARE(avisos.dialogosMostrados.size(), std::size_t(0));
    }

    void presentadaNoImportaPeroExporta() {
        test::MarcarPresentada(espacio->Documento("Prova"), "Presentada", "123456");
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        TFrameDespesa* f = Maquinaria(*v);
        QVERIFY(!f->findChild<QPushButton*>(QStringLiteral("factures_importar"))->isEnabled());
        // Called directly, past the disabled button, to check that the method itself refuses and
        // says why without opening the wizard.
        f->Importar(ListaGasto::Facturas);
        QCOMPARE(avisos.dialogosMostrados.size(), std::size_t(0));
        QCOMPARE(avisos.Textos().last(),
                 QStringLiteral("La sol·licitud està presentada; cal editar-la abans "
                                "d'importar-hi dades."));
        auto* exportar = f->findChild<QPushButton*>(QStringLiteral("factures_exportar"));
        QVERIFY(exportar->isEnabled());
        const std::filesystem::path destino = tmp->ruta() / "linia.xlsx";
        // The answer to the save dialog must be queued before the click that asks for it.
        avisos.ficherosGuardar.push_back(QString::fromStdString(destino.string()));
        exportar->click();
        // Also proves the file exists: file_size throws when there is none.
        QVERIFY(std::filesystem::file_size(destino) > 0);
        // The line is offered under the number the user counts it by, from 1.
        QVERIFY(avisos.guardadosPropuestos.back().contains(
            QStringLiteral("Despeses %1 línia %2")
                .arg(QString::fromStdString(f->Linea().xmlCodiPart))
                .arg(f->Linea().numero + 1)));
        QVERIFY(avisos.Textos().last().startsWith(QStringLiteral("S'han exportat")));
    }

    // Imports the two good rows, then for CSV and XLSX exports them, empties the list, imports the
    // export and compares every column.
    void exportarEImportarDaLasMismasFilas() {
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        TFrameDespesa* f = Maquinaria(*v);
        const auto importar = [&](const QString& ruta, bool omitir) {
            // Captures by copy, so the queued closure holds its own path and option and not
            // references to the arguments of this call.
            avisos.dialogos.push_back([=](QDialog& d) {
                auto& w = dynamic_cast<TFImportacion&>(d);
                w.restart();
                w.Ruta()->setText(ruta);
                if (!Avanzar(w) || !Avanzar(w))
                    return int(QDialog::Rejected);
                // Omitting is needed only for the first file, which has a wrong row. For the
                // exports it stays off, so a single row that came back with an error would stop
                // the import and fail the comparison.
                w.Omitir()->setChecked(omitir);
                return w.validateCurrentPage() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            f->Importar(ListaGasto::Facturas);
        };
        importar(
            QString::fromStdString((test::Fixtures() / "importacion" / "factures.xlsx").string()),
            true);
        QTableView* t = f->Tabla(ListaGasto::Facturas);
        QStringList abans;
        // Every column is laid end to end in one list, so a missing or extra row shows as a
        // difference too.
        for (int c = 0; c < t->model()->columnCount(); ++c)
            abans << Columna(t, c);
        for (const char* ext : {"csv", "xlsx"}) {
            const auto destino = tmp->ruta() / (std::string("linia.") + ext);
            avisos.ficherosGuardar.push_back(QString::fromStdString(destino.string()));
            f->Exportar();
            // The export goes back in place of the rows it came from.
            for (int i = 0; i < 2; ++i) {
                // Row 0 both times: once the first is deleted, the second moves up into its place.
                t->selectRow(0);
                f->Eliminar(ListaGasto::Facturas);
            }
            importar(QString::fromStdString(destino.string()), false);
            QStringList despres;
            for (int c = 0; c < t->model()->columnCount(); ++c)
                despres << Columna(t, c);
            // Both formats are compared with the same first copy, and the second pass exports what
            // the first one imported, so a loss in either would show.
            QCOMPARE(despres, abans);
        }
    }
};

// Builds the QApplication and runs the slots. The .moc is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TstImportacionVentana)
#include "tst_importacion_ventana.moc"
