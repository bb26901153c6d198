/*
 * Collects a name, a project code and a four-part web code, runs the request for the project's
 * data and creates the document once the data have arrived. Habilitar decides when the button is
 * live, Aceptar guards against a second start and catches exceptions, and Recuperar does the work
 * from trimming to creation. User events still arrive while the request runs, so ocupado_,
 * cancelado_ and the cancellation token tell Recuperar, when it resumes, whether the dialog was
 * closed, the request was stopped or a result came back.
 */
#include "shell/gui/TNsolicitud.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "help/gui/TBarraMovil.h"
#include "server/OperacionesServidor.h"
#include "server/TextosServidor.h"
#include "server/gui/TFSocket.h"
#include "shell/AlmacenSolicitudes.h"
#include "shell/NombreSolicitud.h"
#include "shell/TextosPanel.h"
#include "shell/TextosPrincipal.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/GruposCodigoWeb.h"
#include "shell/gui/ValidadorNombre.h"

namespace vintara {

namespace {

// Shared by all dialogs of the process and copied by the constructor, so a change here does not
// reach a dialog that already exists.
TNsolicitud::Peticion peticionPorDefecto;
TNsolicitud::Motivo motivoPorDefecto;

} // namespace

// The two work as a pair: once a request is set, the constructor takes the reason function from
// here as well, so it must be callable when that request can fail. An empty request brings back
// the built-in pair for later dialogs.
void TNsolicitud::PonerPeticionPorDefecto(Peticion peticion, Motivo motivo) {
    peticionPorDefecto = std::move(peticion);
    motivoPorDefecto = std::move(motivo);
}

TNsolicitud::TNsolicitud(const EspacioTrabajo& espacio, QWidget* padre)
    : QDialog(padre), espacio_(espacio) {
    setObjectName(QStringLiteral("TNsolicitud"));
    setWindowTitle(QStringLiteral("Nova sol·licitud"));
    if (peticionPorDefecto) {
        peticion_ = peticionPorDefecto;
        motivo_ = motivoPorDefecto;
    } else {
        // cancelacion_ is read when the request runs, not when this function is built, so each run
        // gets the token that Recuperar has just made.
        peticion_ = [this](const std::string& codigo, const std::string& web) {
            return RecuperarDatosProyecto(espacio_, codigo, web, [this](tfConexion& c, bool) {
                TFSocket::Ejecutar(c, this, TFSocket::Modo::Acompanante, cancelacion_);
            });
        };
        motivo_ = [] { return UltimoError(); };
    }

    QFont fuente(QStringLiteral("Courier New"));
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setBold(true);
    for (int i = 0; i < 6; ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edits_[i]->setFont(fuente);
        // Habilitar uses accepta_, which is created further down, so no text may be put in the
        // fields before that.
        connect(edits_[i], &QLineEdit::textChanged, this, &TNsolicitud::Habilitar);
    }
    edits_[0]->setMaxLength(static_cast<int>(LongitudMaximaNombre));
    edits_[1]->setMaxLength(20);
    for (int i = 0; i < 2; ++i) {
        edits_[i]->setValidator(new ValidadorNombre(edits_[i]));
        edits_[i]->setMinimumWidth(320);
    }
    // Enter accepts from any field, the last web-code group included.
    for (QLineEdit* e : edits_)
        connect(e, &QLineEdit::returnPressed, this, [this] {
            if (!edits_[0]->text().isEmpty() && accepta_->isEnabled())
                Aceptar();
        });
    for (int i = 2; i < 6; ++i) {
        edits_[i]->setMaxLength(4);
        edits_[i]->setValidator(new ValidadorDigitos(edits_[i]));
        edits_[i]->setFixedWidth(QFontMetrics(fuente).horizontalAdvance(QStringLiteral("00000")) +
                                 12);
    }
    new TGruposCodigoWeb({edits_[2], edits_[3], edits_[4], edits_[5]});

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Nom sol·licitud:"), this), 0, 0);
    campos->addWidget(edits_[0], 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Codi Projecte:"), this), 1, 0);
    campos->addWidget(edits_[1], 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Codi Web:"), this), 2, 0);
    auto* web = new QHBoxLayout;
    for (int i = 2; i < 6; ++i) {
        if (i > 2)
            web->addWidget(new QLabel(QStringLiteral("."), this));
        web->addWidget(edits_[i]);
        // The label names the first group of four digits; a screen reader says which the
        // others are.
        edits_[i]->setAccessibleName(QStringLiteral("Codi Web, grup %1 de 4").arg(i - 1));
    }
    web->addStretch();
    campos->addLayout(web, 2, 1);

    auto* ayuda = new QGroupBox(QStringLiteral("Ajuda"), this);
    auto* textoAyuda = new QLabel(
        QStringLiteral("Si han sol·licitat ajudes a TOLVI, per a crear la justificació adient "
                       "s'ha d'introduir un nom per a la sol·licitud de justificació, el codi del "
                       "projecte i el codi web corresponent a l'ajut rebut per poder recuperar "
                       "automàticament les dades que disposem.<br><br>El codi web es podrà trobar "
                       "a la comunicació d'inici, a la resolució d’atorgament de l'ajut o es podrà "
                       "recuperar a la web<br><a href=\"%1\">%1</a>")
            .arg(QTexto(TextosPrincipal::WebConsultaProyecto)),
        ayuda);
    textoAyuda->setWordWrap(true);
    textoAyuda->setTextFormat(Qt::RichText);
    textoAyuda->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open links by itself; it reports the click, and the address is opened
    // through Avisos like the other dialogs of the panel.
    connect(textoAyuda, &QLabel::linkActivated, this,
            [](const QString& url) { Avisos::Actual().AbrirUrl(QUrl(url)); });
    (new QVBoxLayout(ayuda))->addWidget(textoAyuda);

    progreso_ = new QWidget(this);
    progreso_->setObjectName(QStringLiteral("Progreso"));
    etiqueta_ = new QLabel(QStringLiteral("Inicialitzant ..."), progreso_);
    barra_ = new TBarraMovil(progreso_);
    barra_->setFixedHeight(18);
    auto* lp = new QVBoxLayout(progreso_);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(etiqueta_);
    lp->addWidget(barra_);
    progreso_->hide();

    accepta_ = new QPushButton(QStringLiteral("Accepta"), this);
    accepta_->setObjectName(QStringLiteral("Accepta"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancel·la"), this);
    cancelar->setObjectName(QStringLiteral("cancelar2"));
    // Enter in a field emits returnPressed and then goes on to the dialog, which would also click
    // an autoDefault button. With both off, Enter starts one request and cannot press the cancel
    // button.
    accepta_->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    connect(accepta_, &QPushButton::clicked, this, &TNsolicitud::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &TNsolicitud::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(accepta_);
    botones->addWidget(cancelar);

    auto* l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addWidget(ayuda);
    l->addWidget(progreso_);
    l->addLayout(botones);
    setMinimumWidth(520);
    // Needs the six fields and the button to exist, so it comes after them; with the fields empty
    // it leaves the button disabled.
    Habilitar();
    PrepararAccesibilidad(this);
}

std::string TNsolicitud::Nombre() const {
    return edits_[0]->text().toStdString();
}

void TNsolicitud::Habilitar() {
    bool ok = !ocupado_;
    // The first two fields need some text, the web groups exactly four characters. Groups "1234",
    // "5678", "9012" and "345" keep the button disabled until the last one gets its fourth digit.
    for (int i = 0; i < 6; ++i)
        ok = ok && !edits_[i]->text().isEmpty() && (i < 2 || edits_[i]->text().size() == 4);
    accepta_->setEnabled(ok);
}

void TNsolicitud::ActivarCampos(bool activos) {
    for (QLineEdit* e : edits_)
        e->setEnabled(activos);
    // Set before Habilitar, which reads it: the button must stay disabled while a request runs
    // even though all fields are complete.
    ocupado_ = !activos;
    Habilitar();
}

void TNsolicitud::reject() {
    if (ocupado_ && cancelacion_) {
        // The request is cancelled through the client: it returns within a moment and
        // nothing is written; the dialog closes now.
        cancelado_ = true;
        cancelacion_->Cancelar();
    }
    QDialog::reject();
}

void TNsolicitud::Aceptar() {
    // Besides the button, this is reached from Enter and as a public slot. The ocupado_ test stops
    // a second request from starting inside the first one while that one still processes events.
    if (!accepta_->isEnabled() || ocupado_)
        return;
    try {
        Recuperar();
    } catch (const std::exception& e) {
        // Whatever failed, the user keeps what was typed and may try again.
        barra_->Detener();
        progreso_->hide();
        Avisos::Actual().Informar(this, e.what(), IconoAviso::Error);
        ActivarCampos(true);
    }
}

void TNsolicitud::Recuperar() {
    // The trimmed text goes back into the fields, so Nombre(), which reads the field, later gives
    // the caller the same trimmed name.
    for (QLineEdit* e : edits_)
        e->setText(QString::fromStdString(RecortarNombre(e->text().toStdString())));
    // From here on each way out must unlock the fields with ActivarCampos(true), except when the
    // dialog closes by success or cancellation.
    ActivarCampos(false);
    const TAlmacenSolicitudes almacen(espacio_.RutaSolicitudes());
    auto nombre = NormalizarNombreSolicitud(Nombre());
    // Checked before the request, so a bad or taken name costs no exchange with the server. The
    // first test also protects valor(), which is read only when normalising succeeded.
    if (!nombre || almacen.Existe(nombre.valor())) {
        Avisos::Actual().Informar(this, nombre ? TextosPanel::YaExisteNueva : nombre.error());
        ActivarCampos(true);
        return;
    }
    const std::string codigo = edits_[1]->text().toStdString();
    // Joins the groups with dots: "1234", "5678", "9012" and "3456" give "1234.5678.9012.3456".
    const std::string web =
        (edits_[2]->text() + QLatin1Char('.') + edits_[3]->text() + QLatin1Char('.') +
         edits_[4]->text() + QLatin1Char('.') + edits_[5]->text())
            .toStdString();
    etiqueta_->setText(QStringLiteral("Recuperant dades del projecte..."));
    progreso_->show();
    adjustSize(); // room for the progress area, the help text stays whole
    barra_->Iniciar();
    // Both are renewed for each attempt, so a cancellation of an earlier one cannot stop this one.
    // They are ready before PeticionIniciada is emitted, so a listener can already use the token.
    cancelado_ = false;
    cancelacion_ = std::make_shared<TCancelacion>();
    emit PeticionIniciada();

    // The exchange runs on a worker thread beside the connection window; this dialog keeps
    // painting and its "Cancel·la" stays live.
    std::optional<TXml> datos = peticion_(codigo, web);
    barra_->Detener();
    progreso_->hide();
    adjustSize();
    // Tested before the token because reject() sets this flag and cancels the token too. The flag
    // means the dialog is already closed; a cancelled token without it means the dialog is still
    // open and its fields must be given back.
    if (cancelado_)
        return; // closed by "Cancel·la" or Escape: nothing is written
    if (cancelacion_->Cancelada()) {
        ActivarCampos(true); // "Sortir" of the connection window: back to the fields
        return;
    }

    if (datos) {
        // The document is created only with the data in hand, so a failed or cancelled request
        // leaves no document behind. If creation fails, the fetched data are dropped and a new
        // attempt asks for them again.
        Estado creado = almacen.Crear(nombre.valor(), codigo);
        if (!creado) {
            Avisos::Actual().Informar(this, creado.error(), IconoAviso::Advertencia);
            ActivarCampos(true);
            return;
        }
        // Data and hecho_ are set before accept(), because the caller reads them as soon as the
        // dialog ends.
        datos_ = std::move(datos);
        hecho_ = true;
        ocupado_ = false;
        accept();
        return;
    }
    // Asked for only after a request without data; an empty reason is replaced by a general text
    // so the notice is not blank.
    std::string fallo = motivo_();
    if (fallo.empty())
        fallo = TextosServidor::SinRespuesta;
    Avisos::Actual().Informar(this, fallo, IconoAviso::Advertencia);
    ActivarCampos(true);
}

} // namespace vintara
