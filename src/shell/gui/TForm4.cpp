/*
 * Asks for a single name and lets the dialog be accepted while the field has text. Beyond the
 * validator and the length limit nothing is checked here, neither normal form nor duplicates, so
 * the caller has to do that with the text it reads from the field. The same dialog can be shown
 * again, since each showing starts from an empty field.
 */
#include "shell/gui/TForm4.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/gui/Accesibilidad.h"
#include "shell/gui/ValidadorNombre.h"

namespace vintara {

TForm4::TForm4(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Introduïsca un nom"));
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(40);
    edit1_->setValidator(new ValidadorNombre(edit1_));
    aceptar_ = new QPushButton(QStringLiteral("Accepta"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancel·la"), this);
    aceptar_->setDefault(true);
    aceptar_->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Introduïsca un nou nom per a la sol·licitud:"), this));
    l->addWidget(edit1_);
    l->addLayout(botones);
    connect(edit1_, &QLineEdit::textChanged, this,
            [this](const QString& t) { aceptar_->setEnabled(!t.isEmpty()); });
    connect(aceptar_, &QPushButton::clicked, this, [this] {
        if (!edit1_->text().isEmpty())
            accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    PrepararAccesibilidad(this);
}

void TForm4::showEvent(QShowEvent* e) {
    // Clearing a field that has text emits textChanged, which disables the accept button again.
    // The previous answer is lost here, so it has to be read before the dialog is shown once more.
    edit1_->clear();
    QDialog::showEvent(e);
}

} // namespace vintara
