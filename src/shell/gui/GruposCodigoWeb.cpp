/*
 * Makes four line edits act as one field by watching their key presses and edits. Typing moves the
 * focus forward through textEdited, while the event filter handles pasting and Backspace before
 * the box sees the key. Partir decides whether pasted text is a whole code.
 */
#include "shell/gui/GruposCodigoWeb.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vintara {

TGruposCodigoWeb::TGruposCodigoWeb(const std::array<QLineEdit*, 4>& grupos)
    : QObject(grupos[0]), grupos_(grupos) {
    for (std::size_t i = 0; i < grupos_.size(); ++i) {
        grupos_[i]->installEventFilter(this);
        if (i + 1 < grupos_.size())
            // Only what the user types moves on: texts set by the program stay put.
            connect(grupos_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
                QLineEdit* e = grupos_[i];
                // The cursor must also be at the end, so correcting a digit in the middle of a
                // full box does not move the focus.
                if (t.size() == e->maxLength() && e->cursorPosition() == t.size()) {
                    grupos_[i + 1]->setFocus(Qt::TabFocusReason);
                    grupos_[i + 1]->selectAll();
                }
            });
    }
}

std::optional<std::array<QString, 4>> TGruposCodigoWeb::Partir(const QString& texto) {
    QString digitos;
    for (const QChar c : texto.trimmed()) {
        // isDigit also accepts digits of other scripts; the second test keeps only ASCII ones.
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && !c.isSpace())
            return std::nullopt;
    }
    // Counted without separators: "1234-5678 9012.3456" passes, while 15 or 17 digits give
    // nothing.
    if (digitos.size() != 16)
        return std::nullopt;
    std::array<QString, 4> grupos;
    for (int i = 0; i < 4; ++i)
        grupos[static_cast<std::size_t>(i)] = digitos.mid(i * 4, 4);
    return grupos;
}

int TGruposCodigoWeb::Indice(QObject* objeto) const {
    for (std::size_t i = 0; i < grupos_.size(); ++i)
        if (grupos_[i] == objeto)
            return static_cast<int>(i);
    return -1;
}

bool TGruposCodigoWeb::eventFilter(QObject* objeto, QEvent* evento) {
    const int i = Indice(objeto);
    if (i < 0 || evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->matches(QKeySequence::Paste)) {
        const auto grupos = Partir(QGuiApplication::clipboard()->text());
        if (!grupos)
            return false; // the box's own filter takes what it can
        // setText does not emit textEdited, so filling the boxes does not set off the focus moves.
        for (std::size_t g = 0; g < grupos_.size(); ++g)
            grupos_[g]->setText((*grupos)[g]);
        grupos_.back()->setFocus(Qt::TabFocusReason);
        grupos_.back()->end(false);
        // The key is consumed, or the box would paste the clipboard again by itself.
        return true;
    }
    // With "1234" in one box and the cursor before "56" in the next, Backspace leaves "123" and
    // "56". A selection is left for the box itself to delete.
    if (tecla->key() == Qt::Key_Backspace && tecla->modifiers() == Qt::NoModifier && i > 0 &&
        grupos_[static_cast<std::size_t>(i)]->cursorPosition() == 0 &&
        !grupos_[static_cast<std::size_t>(i)]->hasSelectedText()) {
        QLineEdit* anterior = grupos_[static_cast<std::size_t>(i - 1)];
        anterior->setFocus(Qt::BacktabFocusReason);
        anterior->end(false);
        anterior->backspace();
        return true;
    }
    return false;
}

} // namespace vintara
