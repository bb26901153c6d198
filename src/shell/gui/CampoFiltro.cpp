/*
 * Joins a line edit and a count label in one row and passes each text change on as Cambiado; the
 * owner does the filtering and reports back through PonerCuenta.
 */
#include "shell/gui/CampoFiltro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace vintara {

TCampoFiltro::TCampoFiltro(const QString& que, QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("Filtre"));
    campo_ = new QLineEdit(this);
    campo_->setObjectName(QStringLiteral("TextFiltre"));
    // Must come before the search below, because Qt creates the clear button here.
    campo_->setClearButtonEnabled(true);
    // Qt's button that empties the field has no name of its own.
    for (QToolButton* b : campo_->findChildren<QToolButton*>())
        b->setAccessibleName(QStringLiteral("Esborra el filtre"));
    campo_->setPlaceholderText(QStringLiteral("Filtra %1…").arg(que));
    campo_->setAccessibleName(QStringLiteral("Filtre de %1").arg(que));
    cuenta_ = new QLabel(this);
    cuenta_->setObjectName(QStringLiteral("CompteFiltre"));
    cuenta_->setAccessibleName(QStringLiteral("%1 mostrades").arg(que));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(campo_, 1);
    l->addWidget(cuenta_);
    // textChanged also fires when code sets or clears the text, so Cambiado is not limited to
    // typing.
    connect(campo_, &QLineEdit::textChanged, this, &TCampoFiltro::Cambiado);
}

QString TCampoFiltro::Texto() const {
    return campo_->text();
}

void TCampoFiltro::PonerCuenta(int mostradas, int total) {
    // PonerCuenta(3, 12) shows "3 de 12"; until the first call the label is empty.
    cuenta_->setText(QStringLiteral("%1 de %2").arg(mostradas).arg(total));
}

QString TCampoFiltro::Cuenta() const {
    return cuenta_->text();
}

} // namespace vintara
