#include "server/gui/TFConexionInternet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <system_error>

#include "help/gui/VentanasAyuda.h"
#include "server/MarcaPrimeraVez.h"
#include "server/ProxySistema.h"
#include "server/TConfiguracion.h"
#include "server/gui/TextosConexionInternet.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/IconosEstandar.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace fs = std::filesystem;
namespace tx = TextosConexionInternet;

namespace {

// The settings are held as UTF-8 bytes: fromStdString decodes them here and toStdString in S
// encodes them again.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QLineEdit* e) {
    return e->text().toStdString();
}

// Ports: digits only (other keys are discarded), five at most.
void SoloDigitos(QLineEdit* e) {
    e->setMaxLength(5);
    // The pattern also matches the empty text, so a port can be cleared while typing; Accepta
    // decides whether an empty one is allowed. The line edit owns the validator.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), e));
}

} // namespace

// The parameter espacio is empty-handed after the move, so the body and the methods use espacio_.
// Reading the settings comes last, because Leer needs every control in place.
TFConexionInternet::TFConexionInternet(EspacioTrabajo espacio, const TSistema& sistema,
                                       QWidget* padre)
    : QDialog(padre), espacio_(std::move(espacio)), sistema_(sistema) {
    setObjectName(QStringLiteral("TFConexionInternet"));
    setWindowTitle(QTexto(tx::Caption));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    action1_ = barra->addAction(IconoEstandar(QStyle::SP_DialogOkButton), QTexto(tx::Accepta));
    action2_ = barra->addAction(IconoEstandar(QStyle::SP_DialogCancelButton), QTexto(tx::Cancela));
    action3_ = barra->addAction(IconoEstandar(QStyle::SP_DialogHelpButton), QTexto(tx::Ajuda));
    action1_->setObjectName(QStringLiteral("Action1"));
    action2_->setObjectName(QStringLiteral("Action2"));
    action3_->setObjectName(QStringLiteral("Action3"));

    label3_ = new QLabel(QTexto(tx::Label3), this);
    QFont negrita = label3_->font();
    negrita.setBold(true);
    label3_->setFont(negrita);
    btobtenir_ = new QPushButton(QTexto(tx::Btobtenir), this);
    btobtenir_->setObjectName(QStringLiteral("Btobtenir"));
    // Push buttons in a dialog are auto-default, so without this Enter in a field could press it
    // and replace a typed proxy with the system's.
    btobtenir_->setAutoDefault(false);
    radio1_ = new QRadioButton(QTexto(tx::RadioButton1), this);
    radio1_->setObjectName(QStringLiteral("RadioButton1"));
    radio2_ = new QRadioButton(QTexto(tx::RadioButton2), this);
    radio2_->setObjectName(QStringLiteral("RadioButton2"));
    // Both radio buttons share this dialog as parent, which makes them exclusive: checking one
    // unchecks the other, and no code here has to do it.
    radio1_->setChecked(true);

    group2_ = new QGroupBox(QTexto(tx::GroupBox2), this);
    group2_->setObjectName(QStringLiteral("GroupBox2"));
    label6_ = new QLabel(QTexto(tx::Servidor), group2_);
    edit1_ = new QLineEdit(group2_);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    label7_ = new QLabel(QTexto(tx::Port), group2_);
    edit2_ = new QLineEdit(group2_);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    SoloDigitos(edit2_);
    edit2_->setFixedWidth(70);
    check1_ = new QCheckBox(QTexto(tx::CheckBox1), group2_);
    check1_->setObjectName(QStringLiteral("CheckBox1"));
    label8_ = new QLabel(QTexto(tx::Usuari), group2_);
    usuario_ = new QLineEdit(group2_);
    usuario_->setObjectName(QStringLiteral("usuario"));
    label9_ = new QLabel(QTexto(tx::Contrasenya), group2_);
    password_ = new QLineEdit(group2_);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    auto* g2 = new QGridLayout(group2_);
    g2->addWidget(label6_, 0, 0);
    g2->addWidget(edit1_, 0, 1);
    g2->addWidget(label7_, 0, 2);
    g2->addWidget(edit2_, 0, 3);
    g2->addWidget(check1_, 1, 0, 1, 4);
    g2->addWidget(label8_, 2, 0);
    g2->addWidget(usuario_, 2, 1, 1, 3);
    g2->addWidget(label9_, 3, 0);
    g2->addWidget(password_, 3, 1, 1, 3);

    // The agency server's address: carried, never shown.
    group1_ = new QGroupBox(QTexto(tx::GroupBox1), this);
    group1_->setObjectName(QStringLiteral("GroupBox1"));
    auto* label1 = new QLabel(QTexto(tx::Label1), group1_);
    estandard_ = new QCheckBox(QTexto(tx::Estandard), group1_);
    estandard_->setObjectName(QStringLiteral("estandard"));
    estandard_->setChecked(true);
    segur_ = new QCheckBox(QTexto(tx::Segur), group1_);
    segur_->setObjectName(QStringLiteral("segur"));
    auto* label5 = new QLabel(QTexto(tx::Servidor), group1_);
    servidor_ = new QLineEdit(group1_);
    servidor_->setObjectName(QStringLiteral("servidor"));
    auto* label2 = new QLabel(QTexto(tx::PortServidor), group1_);
    puerto_ = new QLineEdit(group1_);
    puerto_->setObjectName(QStringLiteral("puerto"));
    SoloDigitos(puerto_);
    auto* label4 = new QLabel(QTexto(tx::Ruta), group1_);
    ruta_ = new QLineEdit(group1_);
    ruta_->setObjectName(QStringLiteral("ruta"));
    obtenerProxy_ = new QPushButton(QTexto(tx::ObtenerProxy), group1_);
    obtenerProxy_->setObjectName(QStringLiteral("obtener_proxy"));
    auto* g1 = new QGridLayout(group1_);
    g1->addWidget(label1, 0, 0);
    g1->addWidget(estandard_, 0, 1);
    g1->addWidget(segur_, 0, 2);
    g1->addWidget(label5, 1, 0);
    g1->addWidget(servidor_, 1, 1, 1, 2);
    g1->addWidget(label2, 2, 0);
    g1->addWidget(puerto_, 2, 1);
    g1->addWidget(label4, 3, 0);
    g1->addWidget(ruta_, 3, 1, 1, 2);
    g1->addWidget(obtenerProxy_, 4, 0);
    // A hidden group takes no room in the layout, yet its fields keep their text: LeerServlet
    // fills them and Accepta writes them back.
    group1_->hide();

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(label3_);
    cabecera->addStretch();
    cabecera->addWidget(btobtenir_);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(barra);
    l->addLayout(cabecera);
    l->addWidget(radio1_);
    l->addWidget(radio2_);
    l->addWidget(group2_);
    l->addWidget(group1_);
    // Keeps the dialog at its size hint, so the user cannot resize it; the minimum width of the
    // proxy group below therefore sets how wide it gets.
    l->setSizeConstraint(QLayout::SetFixedSize);
    group2_->setMinimumWidth(460);

    // Initial state: direct connection, proxy group and credentials disabled.
    ModoDirecto();

    // The radio buttons use clicked, which setChecked does not emit. Code that checks one of them
    // must call ModoProxy or ModoDirecto itself, as Leer and ObtenerConfiguracion do. A click on
    // the button already checked runs its mode again.
    connect(radio2_, &QRadioButton::clicked, this, [this] { ModoProxy(); });
    connect(radio1_, &QRadioButton::clicked, this, [this] { ModoDirecto(); });
    // toggled, unlike clicked, also fires when code changes the box, but only if its state really
    // changes.
    connect(check1_, &QCheckBox::toggled, this, &TFConexionInternet::Autenticacion);
    // These two boxes act as one choice: clearing estandard_ checks segur_ and the reverse. As
    // setChecked emits no clicked, the two handlers do not call each other.
    connect(estandard_, &QCheckBox::clicked, this, [this](bool v) { segur_->setChecked(!v); });
    connect(segur_, &QCheckBox::clicked, this, [this](bool v) { estandard_->setChecked(!v); });
    connect(btobtenir_, &QPushButton::clicked, this, &TFConexionInternet::ObtenerConfiguracion);
    connect(action1_, &QAction::triggered, this, &TFConexionInternet::Accepta);
    connect(action2_, &QAction::triggered, this, &QDialog::reject);
    connect(action3_, &QAction::triggered, this, &TFConexionInternet::Ayuda);
    for (QLineEdit* e : {edit2_, puerto_, servidor_, ruta_})
        connect(e, &QLineEdit::returnPressed, this, &TFConexionInternet::Accepta);

    Leer();
    if (QScreen* s = QApplication::primaryScreen()) {
        // Before the first show the dialog has not taken its layout's size, and rect() would give
        // a wrong centre. With a 1920 x 1040 area at 0,0 and a 500 x 300 dialog, the centres are
        // 959,519 and 249,149, so it moves to 710,370.
        adjustSize();
        move(s->availableGeometry().center() - rect().center());
    }
    PrepararAccesibilidad(this);
}

void TFConexionInternet::MostrarError(const std::exception& e) {
    // While the constructor runs, and after accept, the dialog is hidden, so the message belongs
    // to the parent window. With no parent the dialog itself is passed.
    Avisos::Actual().Informar(parentWidget() && !isVisible() ? parentWidget() : this,
                              std::string(tx::ErrorFichero) + "\r\n" + e.what());
}

void TFConexionInternet::LeerServlet(const TConfiguracion& c) {
    servidor_->setText(Q(c.Valor("servlet", "servidor")));
    puerto_->setText(Q(c.Valor("servlet", "puerto")));
    ruta_->setText(Q(c.Valor("servlet", "obtener")));
    // The stored value tells whether the standard mode is on, so "False" means segur_. Any other
    // text selects estandard_. Accepta writes the same words back.
    const bool seguro = c.Valor("servlet", "modo") == "False";
    segur_->setChecked(seguro);
    estandard_->setChecked(!seguro);
}

void TFConexionInternet::Leer() {
    const fs::path conf = espacio_.Fichero(IdentidadAplicacion::FicheroConfiguracion);
    if (EsPrimeraVez(espacio_)) {
        try {
            // Read before the system's proxy is asked for: if the file fails, the dialog keeps the
            // direct connection set by the constructor.
            const TConfiguracion c = TConfiguracion::Leer(conf);
            ObtenerConfiguracion();
            LeerServlet(c);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        // Reached after a failure too, so the next opening takes the saved settings instead of the
        // system's proxy.
        BorrarMarcaPrimeraVez(espacio_);
        return;
    }
    try {
        const TConfiguracion c = TConfiguracion::Leer(conf);
        // Any text but "no" counts as an active proxy, and the same goes for the authentication
        // below.
        if (c.Valor("proxy", "activo") != "no") {
            radio2_->setChecked(true);
            ModoProxy();
            // Must follow ModoProxy, which has just put the system's proxy into these two fields.
            edit1_->setText(Q(c.Valor("proxy", "server")));
            edit2_->setText(Q(c.Valor("proxy", "pport")));
            if (c.Valor("proxy", "autentificacion") != "no") {
                check1_->setChecked(true);
                // Needed when the box already had this state, since toggled then stays silent; a
                // second call with the same value changes nothing more.
                Autenticacion(true);
                usuario_->setText(Q(c.Valor("proxy", "user")));
                password_->setText(Q(c.Valor("proxy", "pwd")));
            } else {
                check1_->setChecked(false);
                Autenticacion(false);
            }
        } else {
            radio1_->setChecked(true);
            ModoDirecto();
        }
        LeerServlet(c);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void TFConexionInternet::ObtenerConfiguracion() {
    const ProxyHostPuerto p = ProxySistema("http", sistema_);
    if (!p.host.empty()) {
        radio2_->setChecked(true);
        ModoProxy();
        // ModoProxy asks the system again and fills both fields. Writing p last makes them show
        // the answer that chose this branch.
        edit1_->setText(Q(p.host));
        // Port 0 stands for none and leaves the field empty, while 8080 shows as "8080". Accepta
        // refuses a proxy with an empty port.
        edit2_->setText(p.puerto ? QString::number(p.puerto) : QString());
    } else {
        radio1_->setChecked(true);
        ModoDirecto();
    }
}

void TFConexionInternet::ModoProxy() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{group2_, label6_, label7_, edit1_, edit2_, check1_})
        w->setEnabled(true);
    // Restores the credential fields to what the box says; if it is checked, the user and password
    // already typed are kept.
    Autenticacion(check1_->isChecked());
    // obtener_proxy: the system's proxy, possibly none, replaces the fields.
    const ProxyHostPuerto p = ProxySistema("http", sistema_);
    edit1_->setText(Q(p.host));
    edit2_->setText(p.puerto ? QString::number(p.puerto) : QString());
}

void TFConexionInternet::ModoDirecto() {
    for (QWidget* w : std::initializer_list<QWidget*>{group2_, label6_, label7_, edit1_, edit2_})
        w->setEnabled(false);
    edit1_->clear();
    edit2_->clear();
    check1_->setChecked(false);
    check1_->setEnabled(false);
    // The explicit call covers the constructor's first use, before toggled is connected, and a box
    // that was already unchecked.
    Autenticacion(false);
}

void TFConexionInternet::Autenticacion(bool activa) {
    for (QWidget* w : std::initializer_list<QWidget*>{label8_, label9_, usuario_, password_})
        w->setEnabled(activa);
    // Switching off discards the credentials, so checking the box again starts with empty fields.
    if (!activa) {
        usuario_->clear();
        password_->clear();
    }
}

// True only when the settings were written. An incomplete proxy or credential pair leaves the
// dialog open with the focus on the first empty field, and nothing is stored.
bool TFConexionInternet::Accepta() {
    const bool proxy = radio2_->isChecked();
    if (proxy && (edit1_->text().isEmpty() || edit2_->text().isEmpty())) {
        Avisos::Actual().Informar(this, tx::ProxyVacio);
        (edit1_->text().isEmpty() ? edit1_ : edit2_)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const bool autenticacion = check1_->isChecked();
    if (autenticacion && (usuario_->text().isEmpty() || password_->text().isEmpty())) {
        Avisos::Actual().Informar(this, tx::UsuarioVacio);
        (usuario_->text().isEmpty() ? usuario_ : password_)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Copies the fields before the dialog closes. With a direct connection, activo is "no" and
    // server and pport are empty, so saving also erases the proxy stored earlier; unchecked
    // authentication clears user and pwd likewise.
    struct {
        std::string activo, server, pport, autentificacion, user, pwd;
        std::string servidor, puerto, obtener, modo;
    } v{proxy ? "si" : "no",
        proxy ? S(edit1_) : "",
        proxy ? S(edit2_) : "",
        autenticacion ? "si" : "no",
        autenticacion ? S(usuario_) : "",
        autenticacion ? S(password_) : "",
        S(servidor_),
        S(puerto_),
        S(ruta_),
        estandard_->isChecked() ? "True" : "False"};
    // Closed before the file is written: a failure is reported without the dialog.
    accept();
    try {
        ModificarConfiguracion(espacio_.Fichero(IdentidadAplicacion::FicheroConfiguracion),
                               [&](TConfiguracion& c) {
                                   c.PonerValor("proxy", "activo", v.activo);
                                   c.PonerValor("proxy", "server", v.server);
                                   c.PonerValor("proxy", "pport", v.pport);
                                   c.PonerValor("proxy", "autentificacion", v.autentificacion);
                                   c.PonerValor("proxy", "user", v.user);
                                   c.PonerValor("proxy", "pwd", v.pwd);
                                   c.PonerValor("servlet", "servidor", v.servidor);
                                   c.PonerValor("servlet", "puerto", v.puerto);
                                   c.PonerValor("servlet", "obtener", v.obtener);
                                   c.PonerValor("servlet", "modo", v.modo);
                               });
    } catch (const std::exception& e) {
        MostrarError(e);
        // The dialog has already closed as accepted by now, so this return value is what tells a
        // direct caller that the write failed.
        return false;
    }
    return true;
}

void TFConexionInternet::Ayuda() {
    const fs::path carpeta = espacio_.Carpeta(IdentidadAplicacion::CarpetaAyuda);
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as absent instead of
    // throwing, and then no help window opens.
    if (fs::exists(carpeta / std::string(tx::FicheroAyuda), ec))
        MostrarAyudaTexto(this, carpeta, 450, 450, std::string(tx::FicheroAyuda));
}

} // namespace vintara
