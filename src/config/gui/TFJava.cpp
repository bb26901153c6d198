/*
 * Shows and stores the path of the Java command used for printing. The path goes from the settings
 * to the edit field, may be replaced there by detection, and reaches the settings again only
 * through the accept step, a free function so that it can run without the dialog. Showing the
 * dialog reloads the field first, which drops text left from an earlier cancelled showing. Callers
 * open it through one function that prefers the instance kept by the main window.
 */
#include "config/gui/TFJava.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <system_error>

#include "config/DetectarJava.h"
#include "config/TextosConfiguracion.h"
#include "printing/TextosImpresion.h"
#include "server/TConfiguracion.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/IconosEstandar.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara {
namespace fs = std::filesystem;
namespace tx = TextosConfiguracion;

namespace {

// Every failure of a button becomes one message box.
template <typename F> void Seguro(QWidget* w, F f) {
    // Runs f and keeps its exceptions from leaving a Qt slot, where the event loop could not
    // handle them. Whatever f had not yet done stays undone, so a failed accept leaves the dialog
    // open.
    try {
        f();
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(w, e.what(), IconoAviso::Error);
    }
}

} // namespace

const TSistema& SistemaDeLaMaquina() {
    // Built on the first call and kept until the program ends, so the dialogs and callbacks that
    // hold a reference to it never outlive it.
    static const TSistemaLocal sistema;
    return sistema;
}

// The parameter espacio is moved from here, so the body and the slots must use espacio_. sistema
// is kept as a reference and must outlive the dialog.
TFJava::TFJava(EspacioTrabajo espacio, const TSistema& sistema, QWidget* padre)
    : QDialog(padre), espacio_(std::move(espacio)), sistema_(sistema) {
    setObjectName(QStringLiteral("TFJava"));
    setWindowTitle(QTexto(tx::CaptionJava));
    auto* informacion = new QLabel(QTexto(tx::InformacionJava), this);
    informacion->setWordWrap(true);
    badobe_ = new QPushButton(QTexto(tx::InstalarVisor), this);
    badobe_->setObjectName(QStringLiteral("Badobe"));
    bjava_ = new QPushButton(QTexto(tx::InstalarJava), this);
    bjava_->setObjectName(QStringLiteral("BJava"));
    auto* etiqueta = new QLabel(QTexto(tx::EtiquetaJava), this);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    etiqueta->setBuddy(edit1_);
    bbuscar_ = new QPushButton(QTexto(tx::CercarJava), this);
    bbuscar_->setObjectName(QStringLiteral("Bbuscar"));
    aceptar_ =
        new QPushButton(IconoEstandar(QStyle::SP_DialogOkButton), QTexto(tx::Acceptar), this);
    aceptar_->setObjectName(QStringLiteral("BitBtn1"));
    aceptar_->setDefault(true);
    cancelar_ =
        new QPushButton(IconoEstandar(QStyle::SP_DialogCancelButton), QTexto(tx::Cancelar), this);
    cancelar_->setObjectName(QStringLiteral("BitBtn2"));

    auto* enlaces = new QHBoxLayout;
    enlaces->addWidget(badobe_);
    enlaces->addWidget(bjava_);
    enlaces->addStretch();
    auto* buscar = new QHBoxLayout;
    buscar->addStretch();
    buscar->addWidget(bbuscar_);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(informacion);
    l->addLayout(enlaces);
    l->addSpacing(12);
    l->addWidget(etiqueta);
    l->addWidget(edit1_);
    l->addLayout(buscar);
    l->addSpacing(8);
    l->addLayout(botones);
    setMinimumWidth(560);

    connect(aceptar_, &QPushButton::clicked, this, [this] { Seguro(this, [this] { Aceptar(); }); });
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbuscar_, &QPushButton::clicked, this, [this] { Seguro(this, [this] { Buscar(); }); });
    connect(badobe_, &QPushButton::clicked, this,
            [] { Avisos::Actual().AbrirUrl(QUrl(QTexto(tx::WebVisor))); });
    connect(bjava_, &QPushButton::clicked, this,
            [] { Avisos::Actual().AbrirUrl(QUrl(QTexto(tx::WebJava))); });
    try {
        Cargar();
    } catch (const std::exception&) {
        // Created unseen at start-up: an unreadable settings file is reported when shown.
    }
    PrepararAccesibilidad(this);
}

// Without a settings file the field keeps its text, so a path detected at start-up and placed
// there by the creator of the dialog survives each showing. Reading errors are thrown to the
// caller.
void TFJava::Cargar() {
    const fs::path conf = espacio_.Fichero(IdentidadAplicacion::FicheroConfiguracion);
    std::error_code ec;
    if (!fs::exists(conf, ec))
        return;
    edit1_->setText(QString::fromStdString(TConfiguracion::Leer(conf).Valor("java", "valor")));
}

bool AceptarRutaJava(QWidget* padre, const EspacioTrabajo& espacio, const std::string& ruta,
                     const std::string* guardada) {
    std::error_code ec;
    // These two fixed texts stand for a command without a path. They are accepted and stored as
    // they are, since the file test below would refuse them.
    const bool sinRuta = ruta == tx::JavaSinRuta || ruta == tx::JavaSinRutaWindows;
    // A directory is refused as well as a missing file. With ec, a path that cannot be examined
    // counts as no file instead of throwing.
    if (!sinRuta && (ruta.empty() || !fs::is_regular_file(ruta, ec))) {
        Avisos::Actual().Informar(padre, tx::RutaIncorrecta);
        return false;
    }
    const fs::path conf = espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion);
    if (!fs::exists(conf, ec))
        return false;
    // Rewritten only when it changes: the start-up check finds the same path every time.
    const std::string antes =
        guardada ? *guardada : TConfiguracion::Leer(conf).Valor("java", "valor");
    // Both outcomes answer true: an unchanged path counts as stored. The comparison trusts
    // guardada when given, so it must be the value now in the file.
    if (antes != ruta)
        ModificarConfiguracion(conf,
                               [&](TConfiguracion& c) { c.PonerValor("java", "valor", ruta); });
    return true;
}

bool TFJava::Aceptar() {
    // No stored value is passed, so the settings are read afresh. On refusal the dialog stays open
    // with the typed text.
    if (!AceptarRutaJava(this, espacio_, edit1_->text().toStdString()))
        return false;
    accept();
    return true;
}

// Changes only the field; nothing is stored until the user accepts.
void TFJava::Buscar() {
    if (const auto java = DetectarJava(sistema_, espacio_))
        edit1_->setText(QString::fromStdString(java->string()));
    else
        Avisos::Actual().Informar(this, TextosImpresion::SinJava);
}

void TFJava::Mostrar() {
    // A failed reading is reported, and the dialog still opens with the text it had.
    Seguro(this, [this] { Cargar(); });
    Avisos::Actual().Ejecutar(*this);
}

void MostrarConfiguracionImpresion(QWidget* padre, const EspacioTrabajo& espacio) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* principal = qobject_cast<TFPrincipal*>(w))
            if (auto* unica = qobject_cast<TFJava*>(
                    principal->VentanaUnica(QString::fromLatin1(NombreTFJavaUnica)))) {
                unica->Mostrar();
                return;
            }
    TFJava dialogo(espacio, SistemaDeLaMaquina(), padre);
    Avisos::Actual().Ejecutar(dialogo);
}

} // namespace vintara
