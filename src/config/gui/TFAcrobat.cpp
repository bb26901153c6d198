/*
 * Warns before printing when the detected PDF viewer gives a reason to, and turns the button
 * pressed into a decision for the caller. AvisoAcrobat detects first and builds the modal dialog
 * only when TextoAvisoAcrobat returns a text. The choice travels as the dialog's result code,
 * which AvisoAcrobat maps to a decision and returns with the viewer's path.
 */
#include "config/gui/TFAcrobat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "config/TextosConfiguracion.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/IconosEstandar.h"

namespace vintara {
namespace tx = TextosConfiguracion;

TFAcrobat::TFAcrobat(const QString& texto, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("TFAcrobat"));
    setWindowTitle(QTexto(tx::CaptionVisor));
    // No close box: the user answers with one of the two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* icono = new QLabel(this);
    icono->setPixmap(IconoEstandar(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    texto_ = new QLabel(texto, this);
    texto_->setWordWrap(true);
    texto_->setMinimumWidth(440);
    seguir_ = new QPushButton(QTexto(tx::Seguir), this);
    seguir_->setDefault(true);
    actualizar_ = new QPushButton(QTexto(tx::ActualizarVisor), this);
    connect(seguir_, &QPushButton::clicked, this, &QDialog::accept);
    // Closes with 3, which differs from QDialog's own Accepted (1) and Rejected (0), so this
    // button cannot be confused with Escape.
    connect(actualizar_, &QPushButton::clicked, this, [this] { done(Actualizar); });
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(icono, 0, Qt::AlignTop);
    arriba->addWidget(texto_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(seguir_);
    botones->addWidget(actualizar_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(botones);
    PrepararAccesibilidad(this);
}

TAvisoVisor AvisoAcrobat(QWidget* padre, const TSistema& sistema,
                         const std::function<void()>& configurar) {
    const TVisorPdf visor = DetectarAcrobat(sistema);
    const auto texto = TextoAvisoAcrobat(visor);
    if (!texto)
        return {visor.ruta, DecisionVisor::Continuar};
    TFAcrobat dialogo(QTexto(*texto), padre);
    // Escape counts as "Seguir", the harmless answer.
    if (Avisos::Actual().Ejecutar(dialogo) == TFAcrobat::Actualizar) {
        // Runs once the warning has been answered. The path returned below is still the one
        // detected before it.
        if (configurar)
            configurar();
        return {visor.ruta, DecisionVisor::Actualizar};
    }
    // An old viewer still has a path, so printing continues with it; an empty path sends the user
    // back.
    return {visor.ruta, visor.ruta.empty() ? DecisionVisor::Volver : DecisionVisor::Continuar};
}

} // namespace vintara
