/*
 * Keeps each field's background as a number in a widget property and fits it to the inherited
 * palette whenever it is applied, so the same number serves after the desktop changes its colours.
 * In a line edit a key is filtered before Qt inserts it; Qt then reports the edit, the letter case
 * is forced, and only after that is Cambiado emitted. On leaving, the background is put back
 * before Salida is emitted, so a listener that sets another colour has the last word.
 */
#include "form/gui/ControlesCampo.h"

#include "expenses/LineaGasto.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/ColoresPaleta.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Numeros.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace vintara {
namespace {

constexpr char kFondo[] = "vintaraFondo";

} // namespace

// The low byte is red: 16373208 gives red 216, green 213 and blue 249.
QColor QColorBGR(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int FondoDe(const QWidget* w) {
    // A widget that was never given a background counts as editable.
    const QVariant v = w->property(kFondo);
    return v.isValid() ? v.toInt() : ColorEditable;
}

void PonerFondo(QWidget* w, int bgr) {
    // Stored before the palette is set: setPalette raises a palette change at once, and
    // changeEvent then reads this property to apply the background again. The number kept is the
    // one given, not the fitted colour, so fitting it repeatedly does not make it drift.
    w->setProperty(kFondo, bgr);
    // The colours come from what the widget would inherit, not from its own palette, which
    // already holds the previous background.
    const QPalette heredada =
        w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette(w);
    QPalette p = w->palette();
    const QColor c = FondoSobre(QColorBGR(bgr), heredada);
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, c);
        if (qobject_cast<QCheckBox*>(w))
            p.setColor(g, QPalette::Window, c);
    }
    // A disabled field stays readable: the palette's own text on its own background.
    const QColor texto = heredada.color(QPalette::Active, QPalette::Text);
    p.setColor(QPalette::Disabled, QPalette::Text, texto);
    p.setColor(QPalette::Disabled, QPalette::WindowText, texto);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, texto);
    w->setPalette(p);
    // A check box has no text area to paint with Base, so its colour goes in Window and shows only
    // if the widget fills its own background.
    if (qobject_cast<QCheckBox*>(w))
        w->setAutoFillBackground(true);
}

template <class Base> TColorFoco<Base>::TColorFoco(QWidget* padre) : Base(padre) {
    PonerFondo(this, ColorEditable);
}

template <class Base> void TColorFoco<Base>::changeEvent(QEvent* e) {
    Base::changeEvent(e);
    // The desktop changed its colours: the background follows. Setting it raises the event
    // again, which must not loop.
    if (e->type() == QEvent::PaletteChange && !poniendoFondo_) {
        poniendoFondo_ = true;
        PonerFondo(this, FondoDe(this));
        poniendoFondo_ = false;
    }
}

template <class Base> void TColorFoco<Base>::focusInEvent(QFocusEvent* e) {
    if (colorActivo) {
        fondoPrevio_ = FondoDe(this);
        PonerFondo(this, colorEdit);
    }
    Base::focusInEvent(e);
}

template <class Base> void TColorFoco<Base>::focusOutEvent(QFocusEvent* e) {
    if (!ConservaColor(e)) {
        if (colorActivo && fondoPrevio_ >= 0)
            PonerFondo(this, fondoPrevio_);
        // -1 means no background is held, so losing the focus without an entry before it changes
        // nothing.
        fondoPrevio_ = -1;
    }
    Base::focusOutEvent(e);
}

// The template's members are defined in this file and the header declares these instances extern,
// so a new base class needs a line in both places.
template class TColorFoco<QLineEdit>;
template class TColorFoco<QCheckBox>;
template class TColorFoco<QComboBox>;
template class TColorFoco<QPlainTextEdit>;

TPBEditEx::TPBEditEx(QWidget* padre) : TColorFoco(padre) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    setFont(f);
    // textEdited is raised by the user's edits only; text set by code does not reach AlEditar.
    connect(this, &QLineEdit::textEdited, this, &TPBEditEx::AlEditar);
}

void TPBEditEx::LimitarImporte(int longitud) {
    longitudTecleo_ = longitud;
    // Three characters are set aside for the comma and two decimals. A length of 7 leaves 4 whole
    // digits and one separator, so the field holds 7 + 1 + 1 = 9 characters, one more than
    // "9.999,99" needs.
    const int enteros = std::max(longitud - 3, 1);
    setMaxLength(longitud + (enteros - 1) / 3 + 1);
}

void TPBEditEx::PonerTexto(const QString& t) {
    // An equal text leaves the cursor and the selection where they are; a new one is shown from
    // its beginning.
    if (text() == t)
        return;
    const QSignalBlocker b(this);
    setText(t);
    setCursorPosition(0);
}

void TPBEditEx::AlEditar(const QString& t) {
    QString nuevo = t;
    if (caracteres == Caracteres::tcMayusculas)
        nuevo = t.toUpper();
    else if (caracteres == Caracteres::tcMinusculas)
        nuevo = t.toLower();
    if (nuevo != t) {
        // setText moves the cursor to the end, so without this a letter typed in the middle would
        // throw the user out of place.
        const int pos = cursorPosition();
        const QSignalBlocker b(this);
        setText(nuevo);
        setCursorPosition(pos);
    }
    emit Cambiado(this);
}

void TPBEditEx::focusInEvent(QFocusEvent* e) {
    enFoco_ = true;
    razonEntrada = e->reason();
    // This comes before selectAll below, because setting a new text drops the selection.
    if (teclasImporte && !isReadOnly() && !text().isEmpty())
        PonerTexto(QTexto(PrepararEdicion(text().toStdString())));
    TColorFoco::focusInEvent(e);
    emit Entrada(this);
    if (autoSelect) {
        selectAll();
        // Qt delivers the focus before the mouse press that caused it, so the press still to come
        // is told to select again.
        seleccionarAlClic_ = e->reason() == Qt::MouseFocusReason;
    }
}

void TPBEditEx::focusOutEvent(QFocusEvent* e) {
    TColorFoco::focusOutEvent(e);
    enFoco_ = false;
    // Popups (a context menu) take the focus without leaving the field.
    if (e->reason() != Qt::PopupFocusReason)
        emit Salida(this);
}

void TPBEditEx::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    // The click that brought the focus must not collapse the selection made on entry.
    if (seleccionarAlClic_) {
        seleccionarAlClic_ = false;
        selectAll();
    }
}

void TPBEditEx::keyPressEvent(QKeyEvent* e) {
    seleccionarAlClic_ = false;
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
        QApplication::beep();
        e->ignore(); // the dialog keeps its meaning for them
        return;
    }
    // The keypad's decimal key is the decimal comma, whatever the keyboard layout gives it.
    if (teclasImporte && (e->modifiers() & Qt::KeypadModifier) &&
        (k == Qt::Key_Period || k == Qt::Key_Comma) && e->text() != QStringLiteral(",")) {
        // The new event's text is already ",", so the condition above fails on the second pass and
        // the call goes no deeper. The comma still meets the filters below.
        QKeyEvent coma(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","),
                       e->isAutoRepeat(), e->count());
        keyPressEvent(&coma);
        return;
    }
    const QString t = e->text();
    // Backspace, the arrows and other keys without printable text skip the filters and go straight
    // to Qt.
    if (!t.isEmpty() && t.at(0).isPrint()) {
        // The euro sign belongs to Windows-1252, so refusing it takes a test of its own.
        if (t.contains(QChar(0x20AC)) || !CabeEnCp1252(t.toStdString())) {
            QApplication::beep();
            return;
        }
        if (soloDigitos && !t.at(0).isDigit()) {
            QApplication::beep();
            return;
        }
        // The selection is discounted because the key replaces it. With a limit of 7, "1234,56"
        // takes no further key unless part of it is selected. A limit of 0 means none.
        if (longitudTecleo_ > 0 && text().size() - selectedText().size() + 1 > longitudTecleo_) {
            QApplication::beep();
            return;
        }
        if (teclasFecha && !t.at(0).isDigit() && t.at(0) != QLatin1Char('/') &&
            t.at(0) != QLatin1Char('-')) {
            QApplication::beep();
            return;
        }
        if (teclasImporte && !TeclaImporteAdmitida(t.at(0))) {
            QApplication::beep();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

bool TPBEditEx::TeclaImporteAdmitida(QChar c) const {
    const QString actual = text();
    // The sign goes in only at the very start, once, and only in fields that allow it.
    if (c == QLatin1Char('-'))
        return conSigno && cursorPosition() == 0 && !actual.contains(QLatin1Char('-'));
    if (c == QLatin1Char(','))
        return !actual.contains(QLatin1Char(','));
    // Kept as typed: leaving the field decides whether it groups thousands or marks decimals.
    if (c == QLatin1Char('.'))
        return !actual.contains(QLatin1Char(','));
    if (!c.isDigit())
        return false;
    // The text the key would give: the selection replaced by it.
    QString resultado = actual;
    if (hasSelectedText())
        resultado.replace(selectionStart(), selectedText().size(), c);
    else
        resultado.insert(cursorPosition(), c);
    // Decimals are counted in the resulting text, so the cursor's place matters: in "12,34" a 5 at
    // the end gives three decimals and is refused, while at the start it gives "512,34" and is
    // accepted.
    const int coma = resultado.indexOf(QLatin1Char(','));
    return coma < 0 || resultado.size() - coma - 1 <= 2;
}

void TPBEditEx::changeEvent(QEvent* e) {
    TColorFoco::changeEvent(e);
    // A disabled field shows the beginning of a text wider than itself.
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        setCursorPosition(0);
}

TCheckBoxEx::TCheckBoxEx(const QString& texto, QWidget* padre) : TColorFoco(padre) {
    setText(texto);
}

TComboBoxExt::TComboBoxExt(QWidget* padre) : TColorFoco(padre) {}

bool TComboBoxExt::ConservaColor(const QFocusEvent* e) const {
    return e->reason() == Qt::PopupFocusReason;
}

TMemoEx::TMemoEx(QWidget* padre) : TColorFoco(padre) {}

} // namespace vintara
