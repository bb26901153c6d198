#pragma once
// Key filters of the name fields: the name rule's forbidden characters cannot be typed,
// and the web-code groups take digits only.
#include <QValidator>

namespace vintara {

class ValidadorNombre : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& pos) const override;
};

class ValidadorDigitos : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& pos) const override;
};

} // namespace vintara
