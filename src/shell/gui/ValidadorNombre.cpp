/*
 * Answers Acceptable or Invalid and never Intermediate, so a text that breaks the rule is refused
 * outright; an empty group of digits passes.
 */
#include "shell/gui/ValidadorNombre.h"

#include "shell/NombreSolicitud.h"

namespace vintara {

QValidator::State ValidadorNombre::validate(QString& texto, int&) const {
    return TextoPermitidoEnNombre(texto.toStdString()) ? Acceptable : Invalid;
}

QValidator::State ValidadorDigitos::validate(QString& texto, int&) const {
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    return Acceptable;
}

} // namespace vintara
