#pragma once
// The web code is typed as four boxes of four digits, but users copy it from a letter or an
// e-mail as one code. The boxes behave as one field: the cursor moves on after the fourth
// digit and back with Backspace in an empty box, and a whole code pasted into any box
// ("1234.5678.9012.3456", or with spaces, dashes or none) fills the four.
#include <QObject>
#include <array>
#include <optional>

class QLineEdit;

namespace vintara {

class TGruposCodigoWeb : public QObject {
    Q_OBJECT
public:
    // The boxes keep their own validators and lengths; this object lives as their first's child.
    explicit TGruposCodigoWeb(const std::array<QLineEdit*, 4>& grupos);

    // The four groups of a pasted text when it is a whole web code, else nothing.
    static std::optional<std::array<QString, 4>> Partir(const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int Indice(QObject* objeto) const;
    std::array<QLineEdit*, 4> grupos_;
};

} // namespace vintara
