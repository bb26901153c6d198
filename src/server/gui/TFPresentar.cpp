/*
 * Tells the user that no code was obtained and why, then offers to go back, read the help or print
 * without a code. The constructor builds the page as HTML from fixed texts and the error it is
 * given. Choosing to print opens a second, smaller dialog, and its answer decides how the first
 * one closes: with ImprimirSinCodigo or with Rejected.
 */
#include "server/gui/TFPresentar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help/gui/VentanasAyuda.h"
#include "server/TextosServidor.h"
#include "server/gui/BotonesAcceptarCancelar.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"

namespace vintara {
namespace tx = TextosServidor;
namespace fs = std::filesystem;

namespace {

// The text is escaped before it is wrapped, so a "<" or "&" in it is displayed and not read as
// markup.
QString Parrafo(std::string_view texto) {
    return QStringLiteral("<p>") + QTexto(texto).toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

TFPresentar::TFPresentar(const std::string& error, fs::path carpetaAyuda, QWidget* padre)
    : QDialog(padre), carpetaAyuda_(std::move(carpetaAyuda)) {
    setObjectName(QStringLiteral("TFPresentar"));
    setWindowTitle(QTexto(tx::CaptionPresentar));
    texto_ = new QTextBrowser(this);
    texto_->setObjectName(QStringLiteral("Texto"));
    texto_->setOpenLinks(false);
    QString html = Parrafo(tx::PresentarError);
    // The error is escaped first and its line breaks are replaced afterwards; in the other order
    // the "<br>" tags would themselves be escaped and shown as text.
    html += QStringLiteral("<p><b>") +
            QTexto(error.empty() ? tx::ErrorDeConexion : std::string_view(error))
                .toHtmlEscaped()
                .replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
            QStringLiteral("</b></p>");
    for (auto p : tx::PresentarParrafos)
        html += Parrafo(p);
    html += QStringLiteral("<h3>") + QTexto(tx::PresentarTitulo).toHtmlEscaped() +
            QStringLiteral("</h3>");
    texto_->setHtml(html);

    auto* tornar = new QPushButton(QTexto(tx::BotonTornar), this);
    tornar->setObjectName(QStringLiteral("Tornar"));
    ajuda_ = new QPushButton(QTexto(tx::BotonAjuda), this);
    ajuda_->setObjectName(QStringLiteral("Ajuda"));
    sinCodigo_ = new QPushButton(QTexto(tx::BotonSinCodigo), this);
    sinCodigo_->setObjectName(QStringLiteral("ImprimirSinCodigo"));
    tornar->setDefault(true);
    connect(tornar, &QPushButton::clicked, this, &QDialog::reject);
    // The help opens only if its file exists. The error_code overload keeps a failed file check
    // from throwing inside the slot; the button then does nothing.
    connect(ajuda_, &QPushButton::clicked, this, [this] {
        const fs::path fichero = carpetaAyuda_ / fs::path(tx::AyudaSinCodigo);
        std::error_code ec;
        if (fs::exists(fichero, ec))
            MostrarAyudaTexto(this, carpetaAyuda_, 450, 450, std::string(tx::AyudaSinCodigo));
    });
    connect(sinCodigo_, &QPushButton::clicked, this, &TFPresentar::PedirImprimirSinCodigo);
    auto* botones = new QHBoxLayout;
    botones->addWidget(tornar);
    botones->addWidget(ajuda_);
    botones->addStretch();
    botones->addWidget(sinCodigo_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto_, 1);
    l->addLayout(botones);
    resize(560, 420);
    PrepararAccesibilidad(this);
}

// The result is 2 because QDialog already uses 0 for Rejected and 1 for Accepted. Declining the
// question closes this dialog too, without returning to its page.
void TFPresentar::PedirImprimirSinCodigo() {
    TFInformacionSinCodigo pregunta(this);
    if (Avisos::Actual().Ejecutar(pregunta) == QDialog::Accepted)
        done(ImprimirSinCodigo);
    else
        reject();
}

TFInformacionSinCodigo::TFInformacionSinCodigo(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("TFInformacionSinCodigo"));
    setWindowTitle(QTexto(tx::CaptionInformacionSinCodigo));
    auto* texto = new QLabel(QTexto(tx::ConfirmarSinCodigo), this);
    texto->setWordWrap(true);
    auto* botones = BotonesAcceptarCancelar(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addLayout(botones);
    setFixedWidth(420);
    PrepararAccesibilidad(this);
}

} // namespace vintara
