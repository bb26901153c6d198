/*
 * Builds a right-aligned pair of buttons for a dialog and wires them to its accept and reject
 * slots.
 */
#include "server/gui/BotonesAcceptarCancelar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "server/TextosServidor.h"
#include "shell/gui/Avisos.h"

namespace vintara {
namespace tx = TextosServidor;

QHBoxLayout* BotonesAcceptarCancelar(QDialog* dialogo) {
    auto* acceptar = new QPushButton(QTexto(tx::BotonAcceptar), dialogo);
    acceptar->setObjectName(QStringLiteral("Acceptar"));
    auto* cancelar = new QPushButton(QTexto(tx::BotonCancelar), dialogo);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    acceptar->setDefault(true);
    QObject::connect(acceptar, &QPushButton::clicked, dialogo, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    // This layout has no parent yet: the caller adds it to the dialog's own layout, which then
    // owns it. The buttons belong to the dialog already.
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(acceptar);
    botones->addWidget(cancelar);
    return botones;
}

} // namespace vintara
