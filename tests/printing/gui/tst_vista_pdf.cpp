// The preview of a PDF: its pages, navigation, zoom, the system's viewer, its folder, the
// printer; one window per file, and a file that is no PDF refused with a message.
#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "Soporte.h"
#include "printing/gui/TFVistaPdf.h"
#include "shell/gui/AvisosGuion.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// The writer starts with a page already open, so newPage() runs only between pages: 3 pages need 2
// calls. The painter is declared after the writer and so is destroyed first, which ends the
// painting and leaves a complete file on return.
void EscribirPdf(const fs::path& ruta, int paginas) {
    QPdfWriter w(QString::fromStdString(ruta.string()));
    w.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&w);
    for (int i = 0; i < paginas; ++i) {
        if (i > 0)
            w.newPage();
        p.drawText(200, 200, QString("Pàgina %1").arg(i + 1));
    }
}

// A missing button fails the test but returns only from this helper, so the caller's slot carries
// on. click() runs the connected slots before returning, so callers can check the result at once.
void Pulsar(QWidget* w, const char* nombre) {
    auto* b = w->findChild<QPushButton*>(nombre);
    QVERIFY(b);
    b->click();
}

} // namespace

class TstVistaPdf : public QObject {
    Q_OBJECT

private slots:
    void navegaAmpliaYAbreFuera() {
        test::CarpetaTemporal tmp;
        const fs::path pdf = tmp.ruta() / "Prova.pdf";
        EscribirPdf(pdf, 3);
        AvisosGuion avisos;
        TFVistaPdf* v = TFVistaPdf::Mostrar(nullptr, pdf);
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->Paginas(), 3);
        QCOMPARE(v->PaginaActual(), 0);
        auto* pagina = v->findChild<QSpinBox*>("pagina");
        struct Paso {
            const char* boton;
            int pagina;
        };
        // With 3 pages the indexes run from 0 to 2: the third "seguent" must stay at 2, and
        // "anterior" then gives 1. The spin box counts from one, so index 2 shows as 3.
        for (const Paso& p :
             {Paso{"seguent", 1}, {"seguent", 2}, {"seguent", 2}, {"anterior", 1}}) {
            Pulsar(v, p.boton);
            QCOMPARE(v->PaginaActual(), p.pagina);
            QCOMPARE(pagina->value(), p.pagina + 1);
        }
        pagina->setValue(1);
        QCOMPARE(v->PaginaActual(), 0);

        // The expected values match a factor of 1.25 per press: 1.0 goes up to 1.25, back to 1.0,
        // then down to 0.8.
        v->PonerZoom(1.0);
        Pulsar(v, "ampliar");
        QCOMPARE(v->Zoom(), 1.25);
        Pulsar(v, "reduir");
        Pulsar(v, "reduir");
        QCOMPARE(v->Zoom(), 0.8);
        // A request far above the range must end at the upper limit, 4.0.
        v->PonerZoom(100);
        QCOMPARE(v->Zoom(), 4.0);

        Pulsar(v, "sistema");
        Pulsar(v, "carpeta");
        // The count is checked first because a failed QCOMPARE leaves the slot before the indexing
        // below. The order follows the two presses: the file, then its folder.
        QCOMPARE(avisos.urls.size(), std::size_t{2});
        QCOMPARE(avisos.urls[0].toLocalFile(), QString::fromStdString(pdf.string()));
        QCOMPARE(avisos.urls[1].toLocalFile(), QString::fromStdString(tmp.ruta().string()));

        // The same file again: the same window, the file read afresh.
        EscribirPdf(pdf, 5);
        QCOMPARE(TFVistaPdf::Mostrar(nullptr, pdf), v);
        QCOMPARE(v->Paginas(), 5);
        v->close();
        QCOMPARE(avisos.imprevistos, 0);
    }

    // Printing goes through the print dialog; a cancel prints nothing.
    void imprime() {
        test::CarpetaTemporal tmp;
        const fs::path pdf = tmp.ruta() / "Prova.pdf";
        const fs::path impreso = tmp.ruta() / "impres.pdf";
        EscribirPdf(pdf, 2);
        AvisosGuion avisos;
        TFVistaPdf* v = TFVistaPdf::Mostrar(nullptr, pdf);
        QVERIFY(v);
        avisos.dialogos.push_back([](QDialog&) { return int(QDialog::Rejected); });
        // The answers are used in the order queued, so this one serves the second press. It sends
        // the output to a PDF file, which needs no real printer and can be counted afterwards.
        avisos.dialogos.push_back([&](QDialog& d) {
            QPrinter* p = dynamic_cast<QPrintDialog&>(d).printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(QString::fromStdString(impreso.string()));
            return int(QDialog::Accepted);
        });
        Pulsar(v, "imprimir");
        QVERIFY(!fs::exists(impreso));
        Pulsar(v, "imprimir");
        QPdfDocument d;
        QCOMPARE(d.load(QString::fromStdString(impreso.string())), QPdfDocument::Error::None);
        QCOMPARE(d.pageCount(), 2);
        v->close();
        QCOMPARE(avisos.imprevistos, 0);
    }

    void noEsUnPdf() {
        test::CarpetaTemporal tmp;
        const fs::path f = tmp.ruta() / "tallat.pdf";
        // The header looks right but no document follows, so a check of the first bytes alone
        // would let it through.
        test::EscribirTodo(f, "%PDF-1.4 tall");
        AvisosGuion avisos;
        QCOMPARE(TFVistaPdf::Mostrar(nullptr, f), nullptr);
        QCOMPARE(avisos.Textos(),
                 QStringList{QString::fromStdString("No s'ha pogut mostrar el document PDF '" +
                                                    f.string() + "'.")});
    }
};

// Supplies main() with the QApplication that widgets need, and runs the private slots as tests.
QTEST_MAIN(TstVistaPdf)
#include "tst_vista_pdf.moc"
