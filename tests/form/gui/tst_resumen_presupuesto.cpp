// "Resum del pressupost" in the document window: reached from the menu and the participants
// page; its figures are the model's; it follows an invoice entered and undone; over-approval
// is said in words and with an icon; the bar is painted in the palette's colours; it prints
// through the print preview.
#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/Justificacion.h"
#include "form/gui/TFPIC.h"
#include "form/gui/TFResumenPresupuesto.h"
#include "model/NormalizarProyecto.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Xml.h"

using namespace vintara;

namespace {

enum { Partida, Aprovat, Presentat, Diferencia, Barra, Estat };

// The row of the overview whose first cell reads `texto`, from row `desde` on; -1 if none.
int FilaDe(const QTableWidget* t, const QString& texto, int desde = 0) {
    for (int r = desde; r < t->rowCount(); ++r)
        if (t->item(r, Partida) && t->item(r, Partida)->text() == texto)
            return r;
    return -1;
}

QString Celda(const QTableWidget* t, int fila, int columna) {
    const QTableWidgetItem* i = fila >= 0 ? t->item(fila, columna) : nullptr;
    return i ? i->text() : QStringLiteral("<cap>");
}

// A line's row as shown: approved, presented, difference, bar text, standing.
QStringList Linea(const QTableWidget* t, const QString& partida, int desde = 0) {
    const int r = FilaDe(t, partida, desde);
    return {Celda(t, r, Aprovat), Celda(t, r, Presentat), Celda(t, r, Diferencia),
            Celda(t, r, Barra), Celda(t, r, Estat)};
}

} // namespace

class TstResumenPresupuesto : public test::PruebaVentanas {
    Q_OBJECT

    TFPIC* AbrirDocumento() {
        const TXml datos =
            TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / "RES14-0005.xml"));
        TJustificacion j = TJustificacion::Nueva("Resum", NormalizarProyecto(datos), false);
        j.GuardarSolicitud(espacio->Documento("Resum"));
        return test::AbrirVentanaPrueba(*principal, "Resum");
    }

    static TFrameDespesa* FrameDe(TFPIC& v, const char* concepte) {
        for (TFrameDespesa* f : v.Frames())
            if (f->Linea().xmlConcepte == concepte)
                return f;
        return nullptr;
    }

private slots:
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    void cifrasDelModeloQueSiguenLasEdiciones() {
        AvisosGuion avisos;
        TFPIC* v = AbrirDocumento();
        QVERIFY(v);
        // From the "Sol·licitud" menu, and from the participants page's tool bar.
        QAction* menu = principal->Accion(QStringLiteral("ResumPressupost"));
        QVERIFY(menu && menu->isEnabled());
        QCOMPARE(menu->text(), QStringLiteral("&Resum del pressupost"));
        menu->trigger();
        TFResumenPresupuesto* r = v->ResumenPresupuesto();
        QVERIFY(r->isVisible());
        r->close();
        auto* barra = v->findChild<QToolBar*>(QStringLiteral("BarraParticipants"));
        QAction* boton = barra->findChild<QAction*>(QStringLiteral("ResumPressupost"));
        QVERIFY(boton);
        boton->trigger();
        QVERIFY(r->isVisible());
        QCOMPARE(v->ResumenPresupuesto(), r); // one window per document

        QTableWidget* t = r->Tabla();
        QCOMPARE(Celda(t, 0, Partida), QStringLiteral("R0001 Mobles Riba, S.L."));
        QCOMPARE(Linea(t, QStringLiteral("Generals / Indirectes")),
                 (QStringList{"250,56", "0,00", "-250,56", "0 %", "Per sota de l'aprovat"}));
        QCOMPARE(Linea(t, QStringLiteral("Inversions / Equips")),
                 (QStringList{"1.000,00", "0,00", "-1.000,00", "0 %", "Per sota de l'aprovat"}));
        QCOMPARE(Linea(t, QStringLiteral("Total participant")),
                 (QStringList{"1.750,86", "0,00", "-1.750,86", "0 %", "Per sota de l'aprovat"}));
        const int sinLineas = FilaDe(t, QStringLiteral("R0002 Disseny Nou, S.L."));
        QCOMPARE(Celda(t, sinLineas + 1, Partida),
                 QStringLiteral("Sense partides pressupostàries"));
        QCOMPARE(Linea(t, QStringLiteral("Total participant"), sinLineas),
                 (QStringList{"0,00", "0,00", "0,00", "", "Igual a l'aprovat"}));
        QCOMPARE(Linea(t, QStringLiteral("Total projecte")),
                 (QStringList{"2.250,86", "0,00", "-2.250,86", "0 %", "Per sota de l'aprovat"}));

        // An invoice entered through the frame, not saved: the overview follows at once.
        TFrameDespesa* equips = FrameDe(*v, "Equips");
        QVERIFY(equips);
        avisos.dialogos.push_back(test::RespuestaFactura(
            QStringLiteral("F-1"), QStringLiteral("200,00"), QStringLiteral("42,00")));
        equips->Afegir(ListaGasto::Facturas);
        QTRY_COMPARE(
            Linea(t, QStringLiteral("Inversions / Equips")),
            (QStringList{"1.000,00", "242,00", "-758,00", "24 %", "Per sota de l'aprovat"}));
        QCOMPARE(Linea(t, QStringLiteral("Total projecte")),
                 (QStringList{"2.250,86", "242,00", "-2.008,86", "11 %", "Per sota de l'aprovat"}));
        const int equipsFila = FilaDe(t, QStringLiteral("Inversions / Equips"));
        QVERIFY(t->item(equipsFila, Estat)->icon().isNull());

        // Undone: back as it was.
        principal->Accion(QStringLiteral("Desfer"))->trigger();
        QTRY_COMPARE(Celda(t, equipsFila, Presentat), QStringLiteral("0,00"));

        // Another participant shown; a cost on a line approved at 0,00 is over it, said in
        // words, with a mark on the bar and an icon, not by colour alone.
        avisos.respuestas = {RespuestaAviso::No}; // keep nothing of the participant left
        v->SeleccionarParticipante(3);
        TFrameDespesa* dietes = FrameDe(*v, "Dietes");
        QVERIFY(dietes);
        avisos.dialogos.push_back(test::RespuestaFactura(
            QStringLiteral("D-1"), QStringLiteral("200,00"), QStringLiteral("42,00")));
        dietes->Afegir(ListaGasto::Facturas);
        QTRY_COMPARE(Linea(t, QStringLiteral("Viatges / Dietes")),
                     (QStringList{"0,00", "242,00", "242,00", "▲", "Per sobre de l'aprovat"}));
        QVERIFY(!t->item(FilaDe(t, QStringLiteral("Viatges / Dietes")), Estat)->icon().isNull());
        const int p3 = FilaDe(t, QStringLiteral("R0003 Viatges Font, S.L."));
        QCOMPARE(Linea(t, QStringLiteral("Total participant"), p3),
                 (QStringList{"500,00", "242,00", "-258,00", "48 %", "Per sota de l'aprovat"}));
        QCOMPARE(Celda(t, equipsFila, Presentat), QStringLiteral("0,00"));

        // A double click on a line takes the user to it in the document window; the invoice
        // left unsaved there is dropped, and the overview says so.
        avisos.respuestas = {RespuestaAviso::No};
        emit t->cellActivated(equipsFila, Partida);
        QCOMPARE(v->Modelo()->ParticipanteActual(), 1);
        TFrameDespesa* alli = FrameDe(*v, "Equips");
        QVERIFY(alli && alli->isVisibleTo(v->Paginas()));
        QTRY_COMPARE(Celda(t, FilaDe(t, QStringLiteral("Viatges / Dietes")), Presentat),
                     QStringLiteral("0,00"));

        // Every control of the window has a name a screen reader says.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 t, r->findChild<QPushButton*>(QStringLiteral("ImprimirResum")),
                 r->findChild<QPushButton*>(QStringLiteral("TancaResum"))})
            QVERIFY2(w && !w->accessibleName().isEmpty(), w ? qPrintable(w->objectName()) : "");
    }

    void barraConLosColoresDeLaPaleta() {
        AvisosGuion avisos;
        TFPIC* v = AbrirDocumento();
        QVERIFY(v);
        TFrameDespesa* equips = FrameDe(*v, "Equips");
        avisos.dialogos.push_back(test::RespuestaFactura(
            QStringLiteral("F-1"), QStringLiteral("200,00"), QStringLiteral("42,00")));
        equips->Afegir(ListaGasto::Facturas);
        v->MostrarResumenPresupuesto();
        QTableWidget* t = v->ResumenPresupuesto()->Tabla();
        const int fila = FilaDe(t, QStringLiteral("Inversions / Equips"));
        QCOMPARE(Celda(t, fila, Barra), QStringLiteral("24 %"));
        t->clearSelection();
        t->setCurrentCell(-1, -1);
        QPalette paleta = t->palette();
        paleta.setColor(QPalette::Highlight, QColor(0, 128, 64));
        paleta.setColor(QPalette::Base, QColor(250, 250, 250));
        t->setPalette(paleta);
        QApplication::processEvents(); // the columns fitted to their contents
        const QImage imagen = t->viewport()->grab().toImage();
        const QRect celda = t->visualRect(t->model()->index(fila, Barra));
        // The filled half in the palette's highlight, the other half the palette's base.
        QCOMPARE(imagen.pixelColor(celda.left() + 6, celda.bottom() - 5), QColor(0, 128, 64));
        QCOMPARE(imagen.pixelColor(celda.right() - 6, celda.bottom() - 5), QColor(250, 250, 250));
    }

    void imprimeixPerLaVistaPrevia() {
        AvisosGuion avisos;
        TFPIC* v = AbrirDocumento();
        QVERIFY(v);
        v->MostrarResumenPresupuesto();
        const auto pdf = tmp->ruta() / "resum.pdf";
        QString nombreVista;
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& vista = dynamic_cast<QPrintPreviewDialog&>(d);
            nombreVista = vista.objectName();
            if (vista.printer()->docName() != QStringLiteral("resum_pressupost"))
                return static_cast<int>(QDialog::Rejected);
            vista.printer()->setOutputFormat(QPrinter::PdfFormat);
            vista.printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            emit vista.paintRequested(vista.printer());
            return static_cast<int>(QDialog::Accepted);
        });
        QTest::mouseClick(
            v->ResumenPresupuesto()->findChild<QPushButton*>(QStringLiteral("ImprimirResum")),
            Qt::LeftButton);
        QCOMPARE(avisos.dialogosMostrados, std::vector<QString>{"QPrintPreviewDialog"});
        QCOMPARE(nombreVista, QStringLiteral("VistaResumPressupost"));
        const auto texto = test::Ejecutar({"/usr/bin/pdftotext", pdf.string(), "-"});
        QCOMPARE(texto.codigo, 0);
        const QString llegit = QString::fromStdString(texto.out).simplified();
        for (const char* t : {"Resum del pressupost RES14-0005", "Viatges / Fires", "2.250,86",
                              "Per sota de l'aprovat", "Total projecte"})
            QVERIFY2(llegit.contains(QString::fromUtf8(t)), t);
    }
};

QTEST_MAIN(TstResumenPresupuesto)
#include "tst_resumen_presupuesto.moc"
