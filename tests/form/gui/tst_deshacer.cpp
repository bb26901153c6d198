// Undo and redo in the justification window: every kind of edit is one step, and undoing it
// gives back exactly what the window showed before (fields, lists, totals, the participant's
// cost and state); redoing gives back what the edit showed. The history follows the window:
// greyed when empty, kept by a save, dropped with the participant and on a locked document.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "expenses/gui/TDialogoEntrada.h"
#include "expenses/gui/TFFactura.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/Justificacion.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;

namespace {

// Selects the branch of cadaEdicionEsUnPaso. A new kind needs a row in the data function and a
// case in the switch, and one that works on invoices must also be added to the gastos condition,
// which picks the project and the frame.
enum class Edicion {
    CampoTexto,
    Casilla,
    Desplegable,
    FacturaAnadida,
    FacturaEditada,
    FacturaEliminada,
    EntradaLinea,
    AyudaAnadida
};

// Everything the window shows that an edit can change, as text.
QStringList Vista(TFPIC& v) {
    QStringList s;
    (void)v.Frames(); // the expense tabs not shown yet too
    // Each entry joins the control's name and its value, so a failed comparison tells which
    // control differs.
    for (auto* e : v.findChildren<TPBEditEx*>())
        s << e->objectName() + "=" + e->text();
    // A trailing "-" marks a disabled box, as in "sol2=N-", so an undo that restores the tick but
    // not the enabled state is caught too.
    for (auto* c : v.findChildren<QCheckBox*>())
        s << c->objectName() + (c->isChecked() ? "=S" : "=N") + (c->isEnabled() ? "" : "-");
    for (auto* d : v.findChildren<QComboBox*>())
        s << d->objectName() + "=" + QString::number(d->currentIndex());
    // Row and column are part of the text, so a row put back in the wrong place counts as a
    // difference even when the contents are the same.
    for (auto* t : v.findChildren<QTableView*>())
        for (int r = 0; r < t->model()->rowCount(); ++r)
            for (int c = 0; c < t->model()->columnCount(); ++c)
                s << t->objectName() + QStringLiteral("[%1,%2]=").arg(r).arg(c) +
                         test::TextoCelda(t, r, c);
    s.sort(); // showing a page raises it among its siblings
    return s;
}

// Prepares the answer to one invoice dialog. The third value stays at 21,00, so an amount of
// 100,00 brings the line's total to 121,00.
std::function<int(QDialog&)> Factura(const QString& numero, const QString& imputat) {
    return test::RespuestaFactura(numero, imputat, QStringLiteral("21,00"));
}

} // namespace

// The tests edit through the controls, frames and dialogs that a user would use, then undo and
// redo through the main window's actions. Vista turns the window into text before and after, so a
// step is judged by everything shown and not only by the control edited. Dialog answers are queued
// in AvisosGuion before the call that opens the dialog.
class TstDeshacer : public test::PruebaVentanas {
    Q_OBJECT

    TFPIC* Abrir(const char* proyecto) {
        // The project is turned into a new document and saved first, because the window reads it
        // from the workspace.
        const TXml datos = TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / proyecto));
        TJustificacion j = TJustificacion::Nueva("Prova", NormalizarProyecto(datos), false);
        j.GuardarSolicitud(espacio->Documento("Prova"));
        return test::AbrirVentanaPrueba(*principal, "Prova");
    }

    // A frame of the participant shown whose line takes invoices only.
    static TFrameDespesa* FrameFacturas(TFPIC& v) {
        // Rows count from 1. The participant already shown is not selected again, since changing
        // participant empties the history. The one found stays selected, so ParticipanteActual()
        // names the owner of the returned frame.
        for (int fila = 1; fila <= v.Modelo()->NumParticipantes(); ++fila) {
            if (fila != v.Modelo()->ParticipanteActual())
                v.SeleccionarParticipante(fila);
            for (TFrameDespesa* f : v.Frames())
                if (f->Linea().facturasVisible && !f->Linea().paisesVisible &&
                    !f->Linea().nominasVisible)
                    return f;
        }
        // No participant has such a line; the caller has to check for null before using the frame.
        return nullptr;
    }

    void Desfer() { principal->Accion(QStringLiteral("Desfer"))->trigger(); }
    void Refer() { principal->Accion(QStringLiteral("Refer"))->trigger(); }

private slots:
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    void cadaEdicionEsUnPaso_data() {
        QTest::addColumn<Edicion>("edicion");
        QTest::newRow("camp de text") << Edicion::CampoTexto;
        QTest::newRow("casella") << Edicion::Casilla;
        QTest::newRow("desplegable") << Edicion::Desplegable;
        QTest::newRow("factura afegida") << Edicion::FacturaAnadida;
        QTest::newRow("factura editada") << Edicion::FacturaEditada;
        QTest::newRow("factura eliminada") << Edicion::FacturaEliminada;
        QTest::newRow("entrada de la línia") << Edicion::EntradaLinea;
        QTest::newRow("ajut afegit") << Edicion::AyudaAnadida;
    }
    // Takes a snapshot, makes one edit, then undoes and redoes it twice. The second round catches
    // a step that works once but leaves something behind that spoils its next use.
    void cadaEdicionEsUnPaso() {
        QFETCH(Edicion, edicion);
        AvisosGuion avisos;
        const bool gastos = edicion == Edicion::FacturaAnadida ||
                            edicion == Edicion::FacturaEditada ||
                            edicion == Edicion::FacturaEliminada;
        TFPIC* v = Abrir(gastos ? "COOP12-0004.xml" : "IND12-0001.xml");
        QVERIFY(v);
        TFrameDespesa* f = gastos ? FrameFacturas(*v) : nullptr;
        QVERIFY(!gastos || f);
        // Three invoices are added so that the one edited or removed, row 1, lies between two
        // others. Undoing a removal must put F-2 back in the middle, not at the end.
        if (edicion == Edicion::FacturaEditada || edicion == Edicion::FacturaEliminada) {
            for (const char* n : {"F-1", "F-2", "F-3"}) {
                avisos.dialogos.push_back(Factura(QString::fromLatin1(n), "100,00"));
                f->Afegir(ListaGasto::Facturas);
            }
        }
        // Ticked before the snapshot, so that it belongs to the starting state and not to the step
        // being measured.
        if (edicion == Edicion::AyudaAnadida)
            v->findChild<QCheckBox*>(QStringLiteral("sol2"))->click();
        const QStringList abans = Vista(*v);
        // Counted after the preparation, which may have added steps of its own.
        const int pasos = v->Historial()->count();

        switch (edicion) {
        case Edicion::CampoTexto: {
            auto* e = v->findChild<TPBEditEx*>(QStringLiteral("solmunif"));
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("Reus"));
            break; // left by Desfer itself, as when the user picks it from the menu
        }
        case Edicion::Casilla:
            v->findChild<QCheckBox*>(QStringLiteral("sol2"))->click();
            break;
        case Edicion::Desplegable: {
            auto* d = v->findChild<QComboBox*>(QStringLiteral("soltip"));
            QVERIFY(d && d->isEnabled());
            // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
            // signal is sent by hand to have the choice treated as an edit.
            d->setCurrentIndex(1);
            emit d->activated(1);
            break;
        }
        case Edicion::FacturaAnadida:
            avisos.dialogos.push_back(Factura(QStringLiteral("F-9"), QStringLiteral("100,00")));
            f->Afegir(ListaGasto::Facturas);
            // Confirms that the edit reached the totals: 100,00 plus 21 per cent is 121,00.
            // Without that, undoing would have less to restore.
            QCOMPARE(f->Campo("t_importpres")->text(), QStringLiteral("121,00"));
            break;
        case Edicion::FacturaEditada:
            // Rows count from 0, so this is F-2, the second of the three invoices.
            f->Tabla(ListaGasto::Facturas)->selectRow(1);
            avisos.dialogos.push_back(Factura(QStringLiteral("F-2b"), QStringLiteral("150,00")));
            f->Editar(ListaGasto::Facturas);
            break;
        case Edicion::FacturaEliminada:
            f->Tabla(ListaGasto::Facturas)->selectRow(1);
            f->Eliminar(ListaGasto::Facturas);
            break;
        case Edicion::EntradaLinea: {
            TPBEditEx* e = nullptr;
            // There is no break, so the last line whose field is enabled is the one used.
            for (TFrameDespesa* fr : v->Frames())
                if (fr->Campo("xml2Incocupacio")->isEnabled())
                    e = fr->Campo("xml2Incocupacio");
            QVERIFY(e);
            e->setFocus();
            // Selecting the old value first makes the typed 3 replace it instead of being added to
            // it.
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("3"));
            // Leaves the field explicitly, so that the value is accepted here; the plain text case
            // leaves that to Desfer.
            QVERIFY(v->SalirDelCampo());
            break;
        }
        case Edicion::AyudaAnadida:
            // The cast to a reference throws if some other dialog opens, so the test cannot go on
            // filling in the wrong one.
            avisos.dialogos.push_back([](QDialog& d) {
                auto& a = dynamic_cast<TDialogoEntrada&>(d);
                a.Campo("organisme")->setText(QStringLiteral("ACC1O"));
                a.Campo("titol")->setText(QStringLiteral("Projecte"));
                a.Campo("datasol")->setText(QStringLiteral("01/02/2012"));
                a.Campo("costprev")->setText(QStringLiteral("1.000,00"));
                a.Aceptar();
                return static_cast<int>(QDialog::Rejected);
            });
            v->ComandoAyudas("mem2_5_part", TFPIC::ComandoAyuda::Afegir);
            break;
        }
        // Undo and redo ask nothing: the questions and help of the edit were its own.
        const auto mostrados = avisos.mensajes.size();
        const int dialogos = static_cast<int>(avisos.dialogosMostrados.size());
        QVERIFY(principal->Accion(QStringLiteral("Desfer"))->isEnabled());
        Desfer();
        // QUndoStack::count() still includes undone steps, so it can be read after Desfer. For
        // typed text it has to be, because that step is only made when Desfer leaves the field.
        QCOMPARE(v->Historial()->count(), pasos + 1); // one step, whatever was typed
        QCOMPARE(Vista(*v), abans);
        QVERIFY(principal->Accion(QStringLiteral("Refer"))->isEnabled());
        Refer();
        const QStringList despres = Vista(*v);
        // Guards against an edit that changed nothing, with which all the other comparisons would
        // pass without testing anything.
        QVERIFY(despres != abans);
        Desfer();
        QCOMPARE(Vista(*v), abans);
        Refer();
        QCOMPARE(Vista(*v), despres);
        QCOMPARE(avisos.mensajes.size(), mostrados);
        QCOMPARE(static_cast<int>(avisos.dialogosMostrados.size()), dialogos);
    }

    // Typed in a field, undone with Ctrl+Z and redone with either desktop key.
    void tecladoRefer_data() {
        QTest::addColumn<QKeySequence>("refer");
        QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
        // The platform's own redo keys, which on Linux desktops are usually Ctrl+Shift+Z, must
        // work as well as Ctrl+Y.
        QTest::newRow("Redo del sistema") << QKeySequence(QKeySequence::Redo);
    }
    void tecladoRefer() {
        QFETCH(QKeySequence, refer);
        AvisosGuion avisos;
        TFPIC* v = Abrir("IND12-0001.xml");
        auto* e = v->findChild<TPBEditEx*>(QStringLiteral("solmunif"));
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("Reus"));
        // The keys go to the field while it has the focus and its text has not been left yet. One
        // undo must take away the whole word, not its last letter.
        QTest::keySequence(e, QKeySequence(QKeySequence::Undo));
        QCOMPARE(e->text(), QString());
        QTest::keySequence(e, refer);
        QCOMPARE(e->text(), QStringLiteral("Reus"));
    }

    void historialDeLaVentana() {
        AvisosGuion avisos;
        TFPIC* v = Abrir("COOP12-0004.xml");
        QAction* desfer = principal->Accion(QStringLiteral("Desfer"));
        QVERIFY(!desfer->isEnabled());
        TFrameDespesa* f = FrameFacturas(*v);
        // Read after FrameFacturas, which may have changed the participant shown.
        const int participante = v->Modelo()->ParticipanteActual();
        avisos.dialogos.push_back(Factura(QStringLiteral("F-1"), QStringLiteral("100,00")));
        f->Afegir(ListaGasto::Facturas);
        QVERIFY(desfer->isEnabled());
        QCOMPARE(desfer->toolTip(), QStringLiteral("Afegir factura"));
        // A save keeps the history, and the step still undoes after the lines were rebuilt.
        principal->Guardar();
        QVERIFY(desfer->isEnabled());
        Desfer();
        // The save rebuilt the lines, so the earlier pointer must not be used again and the frame
        // is looked up anew.
        f = FrameFacturas(*v);
        // Column 1 holds the invoice number, as the check after the redo shows, so an empty cell
        // means that the invoice is gone.
        QCOMPARE(test::TextoCelda(f->Tabla(ListaGasto::Facturas), 0, 1), QString());
        QCOMPARE(f->Campo("t_importpres")->text(), QStringLiteral("0,00"));
        Refer();
        QCOMPARE(test::TextoCelda(f->Tabla(ListaGasto::Facturas), 0, 1), QStringLiteral("F-1"));
        // Another participant: the steps belonged to the one left.
        avisos.respuestas = {RespuestaAviso::No};
        // Any participant other than the current one will do, so the project used must have at
        // least two.
        v->SeleccionarParticipante(participante == 1 ? 2 : 1);
        QVERIFY(!desfer->isEnabled());
        QCOMPARE(v->Historial()->count(), 0);
    }

    void documentoBloqueadoSinHistorial() {
        {
            const TXml datos =
                TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / "IND12-0001.xml"));
            // Abrir cannot be used here, because the document has to be marked as submitted after
            // it is saved and before the window reads it.
            TJustificacion j = TJustificacion::Nueva("Prova", NormalizarProyecto(datos), false);
            j.GuardarSolicitud(espacio->Documento("Prova"));
            test::MarcarPresentada(espacio->Documento("Prova"), "Presentada", "123456");
        }
        AvisosGuion avisos;
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        QVERIFY(v);
        const QStringList abans = Vista(*v);
        // On a locked document the click must neither change what is shown nor leave a step
        // behind.
        v->findChild<QCheckBox*>(QStringLiteral("sol2"))->click();
        Desfer();
        QCOMPARE(v->Historial()->count(), 0);
        QVERIFY(!principal->Accion(QStringLiteral("Desfer"))->isEnabled());
        QCOMPARE(Vista(*v), abans);
        // "Editar" reads the document again unlocked: nothing from before can be undone.
        avisos.respuestas = {RespuestaAviso::Si};
        principal->Editar();
        QCOMPARE(v->Historial()->count(), 0);
        // The same click now makes exactly one step, which shows that it was the lock that kept
        // the history empty before.
        v->findChild<QCheckBox*>(QStringLiteral("sol2"))->click();
        QCOMPARE(v->Historial()->count(), 1);
    }
};

QTEST_MAIN(TstDeshacer)
#include "tst_deshacer.moc"
