#pragma once
// The confirmation before the agency code is asked for: what obtaining it implies, with
// "Acceptar" and "Cancel·lar"; in the text Enter accepts and Escape cancels.
#include <QDialog>

class QPlainTextEdit;

namespace vintara {

class TFConfirmacion : public QDialog {
    Q_OBJECT
public:
    explicit TFConfirmacion(QWidget* padre = nullptr);
    QPlainTextEdit* Texto() const { return texto_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPlainTextEdit* texto_;
};

} // namespace vintara
