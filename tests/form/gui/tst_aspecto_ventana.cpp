// How the document window looks: its colours over a light and a dark desktop palette,
// measured on the drawn pixels, and the expense frames on a 1024 × 768 screen.
// With VINTARA_CAPTURAS=FOLDER the screenshots are kept there to be looked at.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>

#include "PruebaVentanas.h"
#include "VentanaPrueba.h"
#include "expenses/LineaGasto.h"
#include "expenses/gui/TFFactura.h"
#include "expenses/gui/TFImportacion.h"
#include "expenses/gui/TFNomina.h"
#include "expenses/gui/TFrameDespesa.h"
#include "expenses/gui/TTablaGasto.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/ImagenPagina.h"
#include "form/gui/TFPIC.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/ColoresPaleta.h"

using namespace vintara;

namespace {

QPalette PaletaFosca() {
    QPalette p;
    const QColor texto(232, 232, 232), apagado(128, 128, 128);
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    p.setColor(QPalette::Text, texto);
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(55, 55, 58));
    p.setColor(QPalette::ToolTipText, texto);
    p.setColor(QPalette::PlaceholderText, apagado);
    for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, apagado);
    return p;
}

// Makes every tab holding w the current one, from the outside in.
void MostrarPestanas(QWidget* w) {
    std::vector<std::pair<QTabWidget*, QWidget*>> pestanas;
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* t = qobject_cast<QTabWidget*>(pila->parentWidget()))
                pestanas.emplace_back(t, p);
    for (auto it = pestanas.rbegin(); it != pestanas.rend(); ++it)
        it->first->setCurrentWidget(it->second);
    QApplication::processEvents();
}

QScrollArea* ScrollDe(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* sc = qobject_cast<QScrollArea*>(p))
            return sc;
    return nullptr;
}

// The free width inside a line edit for its text.
int AnchoLibre(const TPBEditEx* e) {
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
    const QMargins m = e->textMargins();
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - 4 - m.left() -
           m.right();
}

QString Nombre(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The background drawn under a field: a point inside its frame, above its text.
QColor FondoPintado(const QImage& captura, const QWidget* raiz, const TPBEditEx* e) {
    const QPoint p = e->mapTo(raiz, QPoint(e->width() / 2, 3));
    return captura.pixelColor(p * captura.devicePixelRatio());
}

void Guardar(const QImage& captura, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("VINTARA_CAPTURAS");
    if (!carpeta.isEmpty())
        captura.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

} // namespace

class TstAspectoVentana : public test::PruebaVentanas {
    Q_OBJECT

    QPalette clara_;

    TFPIC* AbrirA1024() {
        AbrirPrincipal();
        test::CrearJustificacionGrande(*espacio, "Prova", 40);
        principal->resize(1024, 768);
        principal->show();
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        if (v)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget()))
                sub->showMaximized();
        QApplication::processEvents();
        return v;
    }

    // Every field on the screen shows its text with enough contrast against what is drawn
    // under it; the number of fields checked.
    int ComprobarContraste(TFPIC* v, const QString& captura) {
        const QImage img = v->grab().toImage();
        Guardar(img, captura);
        int vistos = 0;
        for (TPBEditEx* e : v->findChildren<TPBEditEx*>()) {
            if (!e->isVisibleTo(v) || e->visibleRegion().isEmpty())
                continue;
            const QColor texto = e->palette().color(
                e->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
            const double c = Contraste(texto, FondoPintado(img, v, e));
            if (c < ContrasteMinimo)
                qWarning() << Nombre(e) << texto << FondoPintado(img, v, e) << c;
            [&] { QVERIFY2(c >= ContrasteMinimo, qPrintable(captura + ": " + Nombre(e))); }();
            ++vistos;
        }
        return vistos;
    }

private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        clara_ = QApplication::style()->standardPalette();
        QApplication::setPalette(clara_);
    }

    void cleanup() {
        CerrarPrincipal();
        QApplication::setPalette(clara_);
    }

    // The first page and an expense frame, drawn with the light palette and then, without
    // reopening, with a dark one: over the light one the fields keep their cream and white,
    // over the dark one they turn dark, and every field stays readable on both.
    void contrasteConPaletaClaraYOscura() {
        AvisosGuion avisos;
        TFPIC* v = AbrirA1024();
        QVERIFY(v);
        auto* carrec = v->findChild<TPBEditEx*>(QStringLiteral("C_152"));
        auto* proyecto = v->findChild<TPBEditEx*>(QStringLiteral("nproject"));
        QVERIFY(carrec && proyecto);
        TFrameDespesa* frame = nullptr;
        for (TFrameDespesa* f : v->Frames())
            if (f->Linea().facturasVisible && f->Linea().incrementoHabilitado)
                frame = f;
        QVERIFY(frame);
        TPBEditEx* incremento = frame->Campo("xml2Incocupacio");
        TPBEditEx* total = frame->Campo("t_importpres");

        struct Vista {
            QColor editable, fijo, foco, incremento, total;
        };
        auto mirar = [&](const QString& nombre, Vista& r) {
            MostrarPestanas(carrec);
            carrec->setFocus();
            QApplication::processEvents();
            QVERIFY(ComprobarContraste(v, nombre + QStringLiteral("_portada")) > 10);
            const QImage portada = v->grab().toImage();
            r.foco = FondoPintado(portada, v, carrec);
            v->Paginas()->setFocus();
            QApplication::processEvents();
            const QImage sinFoco = v->grab().toImage();
            r.editable = FondoPintado(sinFoco, v, carrec);
            r.fijo = FondoPintado(sinFoco, v, proyecto);
            MostrarPestanas(frame);
            QVERIFY(ComprobarContraste(v, nombre + QStringLiteral("_despeses")) > 10);
            const QImage despeses = v->grab().toImage();
            r.incremento = FondoPintado(despeses, v, incremento);
            r.total = FondoPintado(despeses, v, total);
        };
        Vista clara;
        mirar(QStringLiteral("clara"), clara);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(clara.editable, QColorBGR(ColorEditable));
        QCOMPARE(clara.foco, QColorBGR(ColorEditPorDefecto));
        QCOMPARE(clara.fijo, QColor(Qt::white));
        QCOMPARE(clara.incremento, QColorBGR(ColorEditable));

        const QPalette fosca = PaletaFosca();
        QApplication::setPalette(fosca);
        QApplication::processEvents();
        Vista oscura;
        mirar(QStringLiteral("fosca"), oscura);
        if (QTest::currentTestFailed())
            return;
        const QColor texto = fosca.color(QPalette::Text);
        for (const QColor& c :
             {oscura.editable, oscura.fijo, oscura.foco, oscura.incremento, oscura.total}) {
            QVERIFY2(Contraste(c, texto) > Contraste(c, Qt::black), qPrintable(c.name()));
            QVERIFY(Contraste(c, texto) >= ContrasteMinimo);
        }
        // The field to type in still stands out from the one that only shows.
        QVERIFY(oscura.editable != oscura.fijo);
        QVERIFY(oscura.foco != oscura.editable);
        QCOMPARE(oscura.fijo, fosca.color(QPalette::Base));
    }

    // At 1024 × 768 every expense frame fits the window's width: no sideways scrolling, every
    // button, label and field shows its whole text, and a list of 40 invoices shows at least
    // five rows without scrolling the frame.
    void framesA1024x768() {
        AvisosGuion avisos;
        TFPIC* v = AbrirA1024();
        QVERIFY(v);
        int listas = 0;
        for (TFrameDespesa* f : v->Frames()) {
            MostrarPestanas(f);
            QScrollArea* sc = ScrollDe(f);
            QVERIFY(sc);
            sc->verticalScrollBar()->setValue(0);
            QApplication::processEvents();
            Guardar(v->grab().toImage(), QStringLiteral("1024_") + f->objectName());
            const QString linea = f->objectName();
            QVERIFY2(!sc->horizontalScrollBar()->isVisible(), qPrintable(linea));
            QVERIFY2(f->width() <= sc->viewport()->width(), qPrintable(linea));
            for (auto* b : f->findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(f))
                    continue;
                const QString texto = b->text().remove(QLatin1Char('&'));
                const QString que = linea + ": " + texto;
                QVERIFY2(b->fontMetrics().horizontalAdvance(texto) <= b->width(), qPrintable(que));
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(que));
            }
            for (auto* l : f->findChildren<QLabel*>())
                if (l->isVisibleTo(f) && !l->text().isEmpty())
                    QVERIFY2(l->width() >= l->sizeHint().width(),
                             qPrintable(linea + ": " + l->text()));
            for (auto* e : f->findChildren<TPBEditEx*>())
                if (e->isVisibleTo(f))
                    QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= AnchoLibre(e),
                             qPrintable(linea + ": " + Nombre(e) + " " + e->text()));
            for (ListaGasto l : {ListaGasto::Facturas, ListaGasto::Nominas}) {
                TTablaGasto* t = f->Tabla(l);
                if (!t->isVisibleTo(f) || t->model()->rowCount() < 40)
                    continue;
                ++listas;
                // The list lies whole inside the frame's view, five rows at least in it.
                const QRect enVista(t->mapTo(sc->viewport(), QPoint(0, 0)), t->size());
                QVERIFY2(sc->viewport()->rect().contains(enVista), qPrintable(linea));
                int enteras = 0;
                for (int r = 0; r < t->model()->rowCount(); ++r)
                    if (t->visualRect(t->model()->index(r, 0)).bottom() < t->viewport()->height())
                        ++enteras;
                QVERIFY2(enteras >= 5, qPrintable(linea + QStringLiteral(": %1").arg(enteras)));
            }
        }
        QVERIFY(listas > 0);
    }

    // Each page's picture is seen whole on a 1024 × 768 screen: shrunk to the room left
    // beside the FEDER mark, so none of its words is lost off its right edge.
    void imagenesDePaginaEnterasA1024() {
        AvisosGuion avisos;
        TFPIC* v = AbrirA1024();
        QVERIFY(v);
        int vistas = 0;
        for (auto* imagen : v->findChildren<TImagenPagina*>()) {
            MostrarPestanas(imagen);
            if (!imagen->isVisibleTo(v))
                continue;
            const QString que = imagen->objectName();
            QVERIFY2(!imagen->Dibujo().isNull(), qPrintable(que));
            QVERIFY2(imagen->Dibujo().width() > imagen->width(), qPrintable(que));
            const QPixmap mostrado = imagen->pixmap();
            QVERIFY2(mostrado.width() <= imagen->contentsRect().width(), qPrintable(que));
            QVERIFY2(mostrado.height() <= imagen->contentsRect().height(), qPrintable(que));
            QVERIFY2(mostrado.width() >= imagen->contentsRect().width() - 1, qPrintable(que));
            // ...and it takes the room: a picture shrunk once, while its page was hidden,
            // grows back when shown.
            QVERIFY2(mostrado.width() >= v->width() / 2, qPrintable(que));
            ++vistas;
        }
        QVERIFY(vistas >= 2);
    }

    // The invoice and payroll dialogs and the import wizard open whole on a 1024 × 768
    // screen, with room left for the desktop's panel and the window's title.
    void dialogosCabenEn1024x768() {
        AvisosGuion avisos;
        TFPIC* v = AbrirA1024();
        QVERIFY(v);
        TFrameDespesa* facturas = nullptr;
        TFrameDespesa* nominas = nullptr;
        for (TFrameDespesa* f : v->Frames()) {
            if (f->Linea().facturasVisible)
                facturas = f;
            if (f->Linea().nominasVisible)
                nominas = f;
        }
        QVERIFY(facturas && nominas);
        const QSize pantalla(1024, 768 - 60);
        TFFactura factura(facturas->Linea(), 0, espacio->Raiz(), v);
        TFNomina nomina(nominas->Linea(), 0, espacio->Raiz(), v);
        TFImportacion asistente(facturas->Linea(), espacio->Raiz(), ListaGasto::Facturas, {}, v);
        for (QWidget* d : std::initializer_list<QWidget*>{&factura, &nomina, &asistente}) {
            const QSize s = d->sizeHint().expandedTo(d->minimumSizeHint());
            QVERIFY2(
                s.width() <= pantalla.width() && s.height() <= pantalla.height(),
                qPrintable(Nombre(d) + QStringLiteral(" %1x%2").arg(s.width()).arg(s.height())));
        }
    }
};

QTEST_MAIN(TstAspectoVentana)
#include "tst_aspecto_ventana.moc"
