// The focus background of the field controls: the editing colour while a control has the
// focus, the background it had before when it loses it, and the drop-down keeping it while
// its own list is open.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>

#include "expenses/LineaGasto.h"
#include "form/gui/ControlesCampo.h"

using namespace vintara;

namespace {

// Light enough for black text: over a light palette each is drawn as given.
constexpr int kAntes = 0xCC9966;
constexpr int kEntretanto = 0x00FF00;
constexpr int kEdicion = 0x0080FF;

bool Enfocar(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return w->hasFocus();
}

// Sends the focus change a popup makes without showing one (the offscreen platform would
// not take the focus away for it).
void PerderPorPopup(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w, &e);
}

template <class Control> void ComprobarFondoDeFoco(Control* c, QWidget* otro) {
    QVERIFY(Enfocar(otro));
    PonerFondo(c, kAntes);
    QVERIFY(Enfocar(c));
    QCOMPARE(FondoDe(c), ColorEditPorDefecto);
    QCOMPARE(c->palette().color(QPalette::Base), QColorBGR(ColorEditPorDefecto));
    // What was set while focused does not survive the exit.
    PonerFondo(c, kEntretanto);
    QVERIFY(Enfocar(otro));
    QCOMPARE(FondoDe(c), kAntes);
    QCOMPARE(c->palette().color(QPalette::Base), QColorBGR(kAntes));

    c->colorEdit = kEdicion;
    QVERIFY(Enfocar(c));
    QCOMPARE(FondoDe(c), kEdicion);
    QVERIFY(Enfocar(otro));
    QCOMPARE(FondoDe(c), kAntes);

    c->colorActivo = false;
    QVERIFY(Enfocar(c));
    QCOMPARE(FondoDe(c), kAntes);
    PonerFondo(c, kEntretanto);
    QVERIFY(Enfocar(otro));
    QCOMPARE(FondoDe(c), kEntretanto);
}

} // namespace

class TstControlesCampo : public QObject {
    Q_OBJECT

    QWidget ventana;
    TPBEditEx* edit = new TPBEditEx(&ventana);
    TCheckBoxEx* casilla = new TCheckBoxEx(QStringLiteral("Casella"), &ventana);
    TComboBoxExt* desplegable = new TComboBoxExt(&ventana);
    TMemoEx* memo = new TMemoEx(&ventana);
    TPBEditEx* otro = new TPBEditEx(&ventana);

    QList<QWidget*> Controles() const { return {edit, casilla, desplegable, memo}; }

private slots:
    void initTestCase() {
        auto* capa = new QVBoxLayout(&ventana);
        const QList<QWidget*> todos = Controles() << otro;
        for (QWidget* w : todos) {
            w->setFocusPolicy(Qt::StrongFocus);
            capa->addWidget(w);
        }
        desplegable->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }

    // A new control shows the editable background; a check box paints its whole face in it.
    void fondoInicialEditable() {
        TPBEditEx e;
        TCheckBoxEx c(QStringLiteral("Casella"));
        TComboBoxExt d;
        TMemoEx m;
        for (QWidget* w : {static_cast<QWidget*>(&e), static_cast<QWidget*>(&c),
                           static_cast<QWidget*>(&d), static_cast<QWidget*>(&m)}) {
            QCOMPARE(FondoDe(w), ColorEditable);
            QCOMPARE(w->palette().color(QPalette::Base), QColorBGR(ColorEditable));
        }
        QCOMPARE(c.text(), QStringLiteral("Casella"));
        QCOMPARE(c.palette().color(QPalette::Window), QColorBGR(ColorEditable));
        QVERIFY(c.autoFillBackground());
    }

    void cadaControlColoreaSuFoco() {
        ComprobarFondoDeFoco(edit, otro);
        ComprobarFondoDeFoco(casilla, otro);
        ComprobarFondoDeFoco(desplegable, otro);
        ComprobarFondoDeFoco(memo, otro);
    }

    // The drop-down's list is part of it: opening it keeps the colour. A menu over any other
    // control takes the focus away from it.
    void soloElDesplegableConservaElColorBajoUnPopup() {
        QVERIFY(Enfocar(otro));
        for (QWidget* c : Controles())
            PonerFondo(c, kAntes);
        edit->colorActivo = memo->colorActivo = desplegable->colorActivo = true;
        edit->colorEdit = memo->colorEdit = desplegable->colorEdit = kEdicion;
        for (QWidget* c : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo)}) {
            QVERIFY(Enfocar(c));
            PerderPorPopup(c);
            QCOMPARE(FondoDe(c), kAntes);
        }
        QVERIFY(Enfocar(desplegable));
        PerderPorPopup(desplegable);
        QCOMPARE(FondoDe(desplegable), kEdicion);
    }
};

QTEST_MAIN(TstControlesCampo)
#include "tst_controles_campo.moc"
