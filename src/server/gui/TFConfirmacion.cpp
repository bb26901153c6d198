/*
 * Shows a fixed list of paragraphs in a read-only text box above an accept and a cancel button.
 * The box takes the focus, so a filter on it turns Enter and Escape into the dialog's result
 * before the editor sees them.
 */
#include "server/gui/TFConfirmacion.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "server/TextosServidor.h"
#include "server/gui/BotonesAcceptarCancelar.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"

namespace vintara {
namespace tx = TextosServidor;

TFConfirmacion::TFConfirmacion(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("TFConfirmacion"));
    setWindowTitle(QTexto(tx::CaptionConfirmacion));
    texto_ = new QPlainTextEdit(this);
    texto_->setObjectName(QStringLiteral("Memo1"));
    texto_->setReadOnly(true);
    QString t;
    // Line breaks on both sides leave a blank line between paragraphs: A and B become
    // "\nA\n\nB\n".
    for (auto p : tx::Confirmacion)
        t += QStringLiteral("\n") + QTexto(p) + QStringLiteral("\n");
    texto_->setPlainText(t);
    texto_->installEventFilter(this);

    auto* botones = BotonesAcceptarCancelar(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto_, 1);
    l->addLayout(botones);
    resize(520, 300);
    texto_->setFocus();
    PrepararAccesibilidad(this);
}

// Returning true consumes the key. Return and the keypad's Enter are different key codes, so both
// are tested.
bool TFConfirmacion::eventFilter(QObject* o, QEvent* e) {
    if (o == texto_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vintara
