/*
 * Asks for a replacement name and closes as accepted once that name passes two checks: it
 * normalises, and the store does not hold it yet. Typing switches the accept button on and off,
 * and the button leads to accept(), which leaves the normalised name in resultado_ for the caller
 * to read after the dialog ends. The store is consulted but not changed here, so the renaming
 * itself is left to the caller.
 */
#include "shell/gui/TFRenombre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/AlmacenSolicitudes.h"
#include "shell/NombreSolicitud.h"
#include "shell/TextosPanel.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/ValidadorNombre.h"

namespace vintara {

TFRenombre::TFRenombre(const TAlmacenSolicitudes& almacen, const std::string& actual,
                       QWidget* padre)
    : QDialog(padre), almacen_(almacen) {
    setObjectName(QStringLiteral("TFRenombre"));
    setWindowTitle(QStringLiteral("Renombrar - ") + QString::fromStdString(actual));
    nombre_ = new QLineEdit(this);
    nombre_->setObjectName(QStringLiteral("nombre"));
    nombre_->setMaxLength(static_cast<int>(LongitudMaximaNombre));
    nombre_->setValidator(new ValidadorNombre(nombre_));
    nombre_->setMinimumWidth(300);
    aceptar_ = new QPushButton(QStringLiteral("Acceptar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancel.lar"), this);
    aceptar_->setDefault(true);
    aceptar_->setEnabled(false);

    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Nom:"), this));
    fila->addWidget(nombre_);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(fila);
    l->addLayout(botones);

    connect(nombre_, &QLineEdit::textChanged, this,
            [this](const QString& t) { aceptar_->setEnabled(!t.isEmpty()); });
    connect(aceptar_, &QPushButton::clicked, this, &TFRenombre::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    PrepararAccesibilidad(this);
}

void TFRenombre::accept() {
    // accept() is a public slot and can be called without the button, so the empty case is tested
    // again here and ignored silently.
    if (nombre_->text().isEmpty())
        return;
    auto n = NormalizarNombreSolicitud(nombre_->text().toStdString());
    if (!n) {
        Avisos::Actual().Informar(this, n.error());
        nombre_->setFocus();
        return;
    }
    // The name in use counts as taken too while its document is in the store, so entering it
    // unchanged is refused and the dialog stays open with the text kept.
    if (almacen_.Existe(n.valor())) {
        Avisos::Actual().Informar(this, TextosPanel::YaExisteRenombre);
        nombre_->setFocus();
        return;
    }
    // Stored before QDialog::accept(), because that call ends the dialog and the caller then reads
    // Nombre().
    resultado_ = n.valor();
    QDialog::accept();
}

} // namespace vintara
