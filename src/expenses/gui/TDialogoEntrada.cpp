#include "expenses/gui/TDialogoEntrada.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "expenses/LineaGasto.h"
#include "form/ComprobarObligatorios.h"
#include "form/OtrasAyudas.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "help/gui/ConsejoAyuda.h"
#include "help/gui/VentanasAyuda.h"
#include "model/Mensajes.h"
#include "model/Validadores.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Numeros.h"

namespace vintara {

namespace {
constexpr std::string_view PreguntaDescartarEntrada =
    "Les dades introduïdes es perdran. Voleu tancar sense desar-les?";
} // namespace

// campos is moved into campos_ before the body runs, so the loop must read campos_. Fields and
// labels get no grid cell here; Disponer gives them one.
TDialogoEntrada::TDialogoEntrada(const QString& titulo, const QString& grupo,
                                 std::vector<TCampoEntrada> campos, int fila,
                                 std::filesystem::path raiz, QWidget* padre)
    : QDialog(padre), raiz_(std::move(raiz)), fila_(fila), campos_(std::move(campos)) {
    setWindowTitle(titulo);
    auto* l = new QVBoxLayout(this);
    auto* caja = new QGroupBox(grupo, this);
    rejilla_ = new QGridLayout(caja);
    rejilla_->setColumnStretch(1, 1);
    l->addWidget(caja);
    for (const TCampoEntrada& c : campos_) {
        auto* e = new TPBEditEx(caja);
        e->setObjectName(QString::fromLatin1(c.nombre));
        // A computed field shows whatever its computation gives, never cut.
        if (c.longitud > 0 && c.tipo != TipoEntrada::Calculado)
            e->setMaxLength(c.longitud);
        e->caracteres = c.caracteres;
        switch (c.tipo) {
        case TipoEntrada::Importe:
        case TipoEntrada::Horas:
            e->teclasImporte = true;
            e->LimitarImporte(c.longitud);
            break;
        case TipoEntrada::Porcentaje:
            e->teclasImporte = true;
            break;
        case TipoEntrada::ImporteSigno:
            e->teclasImporte = true;
            e->conSigno = true;
            e->LimitarImporte(c.longitud);
            break;
        case TipoEntrada::Anyo:
        case TipoEntrada::Unidades:
            e->soloDigitos = true;
            break;
        case TipoEntrada::Fecha:
            e->teclasFecha = true;
            break;
        case TipoEntrada::Calculado:
            // Disabling also keeps Tab and clicks from focusing the field, which read-only alone
            // would allow.
            e->setReadOnly(true);
            e->setEnabled(false);
            PonerFondo(e, ColorBlanco);
            break;
        default:
            break;
        }
        // The key equals the object name set above; SalirCampo, Aceptar and keyPressEvent use that
        // name to get from a widget back to its entry.
        edits_[c.nombre] = e;
        etiquetas_[c.nombre] = new QLabel(QTexto(c.etiqueta), caja);
        connect(e, &TPBEditEx::Salida, this, &TDialogoEntrada::SalirCampo);
        connect(e, &TPBEditEx::Cambiado, this, [this, n = std::string(c.nombre)](TPBEditEx*) {
            ComandoSeguro(this, raiz_, [&] { AlCambiar(n); });
        });
    }
    pie_ = new QHBoxLayout;
    auto* botones = new QDialogButtonBox(this);
    // With ActionRole the button box does not signal acceptance; the click goes to Aceptar, which
    // decides whether to close.
    aceptar_ = botones->addButton(fila_ == 0 ? QStringLiteral("Afegir") : QStringLiteral("Accepta"),
                                  QDialogButtonBox::ActionRole);
    aceptar_->setObjectName(QStringLiteral("BtnAcceptar"));
    auto* cancelar = botones->addButton(QStringLiteral("Cancel·la"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(aceptar_, &QPushButton::clicked, this, &TDialogoEntrada::Aceptar);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in a field moves on; it never presses a button the user is not on.
    aceptar_->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    pie_->addStretch(1);
    pie_->addWidget(botones);
    l->addLayout(pie_);
}

// The child fields are deleted later, by the QWidget destructor, when the maps and flags of this
// class are gone. Cutting their connections first keeps a last focus or text signal from reaching
// SalirCampo or AlCambiar.
TDialogoEntrada::~TDialogoEntrada() {
    cerrando_ = true;
    for (auto& [n, e] : edits_)
        e->disconnect(this);
}

// accept and reject both end here. Hiding the dialog takes the focus from the current field, and
// cerrando_ makes SalirCampo ignore that, so cancelling shows no validation message. The flag is
// reset because the same dialog can be shown again.
void TDialogoEntrada::done(int r) {
    cerrando_ = true;
    QDialog::done(r);
    cerrando_ = false;
}

void TDialogoEntrada::BotonAyuda(std::string fichero, int alto, int ancho) {
    auto* ayuda = new QPushButton(QStringLiteral("AJUDA"), this);
    ayuda->setObjectName(QStringLiteral("BtnAjuda"));
    ayuda->setAutoDefault(false);
    // Position 0 is before the stretch, which keeps the help button apart from the other two.
    pie_->insertWidget(0, ayuda);
    connect(ayuda, &QPushButton::clicked, this, [this, fichero, alto, ancho] {
        ComandoSeguro(this, raiz_, [&] { MostrarAyudaDialogo(fichero, alto, ancho); });
    });
}

void TDialogoEntrada::MostrarAyudaDialogo(const std::string& fichero, int alto, int ancho) {
    const auto carpeta = raiz_ / std::string(IdentidadAplicacion::CarpetaAyuda);
    std::error_code ec;
    // A file that is absent or cannot be queried opens nothing; the error code keeps the test from
    // throwing.
    if (std::filesystem::is_regular_file(carpeta / fichero, ec))
        MostrarAyudaTexto(this, carpeta, alto, ancho, fichero);
}

// The entry is stored under the widget's address, which eventFilter receives as o; a second call
// for the same drop-down replaces its help.
void TDialogoEntrada::AyudaAlEntrar(QComboBox* d, std::string fichero, int alto, int ancho) {
    ayudasEntrada_[d] = {std::move(fichero), alto, ancho};
    d->installEventFilter(this);
}

void TDialogoEntrada::DocumentoSegunTipo(std::string campo, QComboBox* tipo,
                                         std::vector<ValidadorDocumento> validadores) {
    documento_ = {std::move(campo), tipo, std::move(validadores)};
    connect(tipo, &QComboBox::activated, this,
            [this] { ComandoSeguro(this, raiz_, [&] { ComprobarDocumento(); }); });
}

void TDialogoEntrada::ComprobarDocumento() {
    const std::string& campo = documento_.campo;
    const int tipo = documento_.tipo->currentIndex();
    std::string texto = Texto(campo), codigo;
    if (texto.empty() || tipo < 0 || tipo >= static_cast<int>(documento_.validadores.size()))
        return;
    if (documento_.validadores[static_cast<std::size_t>(tipo)](texto, codigo)) {
        PonerTexto(campo, texto);
        return;
    }
    PonerTexto(campo, "");
    Rechazar(ObtenerMensaje(codigo, "cat", raiz_), campo);
}

bool TDialogoEntrada::eventFilter(QObject* o, QEvent* e) {
    // Focus coming back (the help window just closed, the list just folded) is no entering:
    // the help would come back for ever.
    const auto razon = e->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(e)->reason()
                                                    : Qt::OtherFocusReason;
    if (e->type() == QEvent::FocusIn && !cerrando_ && razon != Qt::ActiveWindowFocusReason &&
        razon != Qt::PopupFocusReason) {
        auto it = ayudasEntrada_.find(o);
        auto* d = qobject_cast<QComboBox*>(o);
        if (it != ayudasEntrada_.end() && d && d->currentIndex() < 0) {
            const TAyudaEntrada a = it->second;
            QPointer<QComboBox> p = d;
            QTimer::singleShot(0, this, [this, p, a] {
                if (p && p->hasFocus())
                    ComandoSeguro(this, raiz_, [&] {
                        MostrarConsejoAyuda(p,
                                            raiz_ / std::string(IdentidadAplicacion::CarpetaAyuda),
                                            a.alto, a.ancho, a.fichero);
                    });
            });
        }
    }
    return QDialog::eventFilter(o, e);
}

void TDialogoEntrada::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::HelpContents)) {
        // The entered list's own help, else the dialog's: the modal window only when asked.
        auto it = ayudasEntrada_.find(focusWidget());
        if (it != ayudasEntrada_.end())
            ComandoSeguro(this, raiz_, [&] {
                MostrarAyudaDialogo(it->second.fichero, it->second.alto, it->second.ancho);
            });
        else if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnAjuda")))
            b->click();
        return;
    }
    const int k = e->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) {
        QDialog::keyPressEvent(e);
        return;
    }
    e->accept();
    auto* campo = qobject_cast<TPBEditEx*>(focusWidget());
    if (!campo || !edits_.count(campo->objectName().toStdString()))
        return; // drop-downs and buttons keep Enter to themselves
    switch (AlPulsarEnter(campo->objectName().toStdString())) {
    case TeclaEnter::Siguiente:
        // Leaving runs the field's check; a refusal brings the focus back to it.
        focusNextChild();
        break;
    case TeclaEnter::Aceptar:
        Aceptar();
        break;
    case TeclaEnter::Nada:
        break;
    }
}

QComboBox* TDialogoEntrada::CrearDesplegable(const char* nombre, const char* etiqueta,
                                             const char* nombreCampo,
                                             const QStringList& elementos) {
    auto* d = new TComboBoxExt(rejilla_->parentWidget());
    d->setObjectName(QString::fromLatin1(nombre));
    d->addItems(elementos);
    // Adding items to an empty combo box selects the first one, so the selection is removed
    // afterwards; Aceptar reads -1 as not filled in.
    d->setCurrentIndex(-1);
    desplegables_[nombre] = d;
    // A null nombreCampo makes the drop-down optional: Aceptar skips it in the required check.
    nombresDesplegables_[nombre] = {nombreCampo, QTexto(etiqueta)};
    etiquetas_[nombre] = new QLabel(QTexto(etiqueta), rejilla_->parentWidget());
    return d;
}

// orden sets both the rows and the Tab sequence: A, B, C links A to B and B to C. Drop-downs must
// exist before this runs. The local fila is a grid row, unrelated to fila_.
void TDialogoEntrada::Disponer(const std::vector<std::string>& orden) {
    int fila = 0;
    QWidget* anterior = nullptr;
    for (const std::string& n : orden) {
        QWidget* w = edits_.count(n) ? static_cast<QWidget*>(edits_[n])
                                     : static_cast<QWidget*>(desplegables_[n]);
        if (!w)
            continue;
        rejilla_->addWidget(etiquetas_[n], fila, 0);
        rejilla_->addWidget(w, fila++, 1);
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
    PrepararAccesibilidad(this);
}

TPBEditEx* TDialogoEntrada::Campo(const std::string& nombre) const {
    auto it = edits_.find(nombre);
    return it == edits_.end() ? nullptr : it->second;
}

QComboBox* TDialogoEntrada::Desplegable(const std::string& nombre) const {
    auto it = desplegables_.find(nombre);
    return it == desplegables_.end() ? nullptr : it->second;
}

// An unknown name and a drop-down without a choice both give an empty string.
std::string TDialogoEntrada::Texto(const std::string& nombre) const {
    if (TPBEditEx* e = Campo(nombre))
        return e->text().toStdString();
    if (QComboBox* d = Desplegable(nombre))
        return d->currentIndex() < 0 ? std::string() : d->currentText().toStdString();
    return {};
}

void TDialogoEntrada::PonerTexto(const std::string& nombre, const std::string& texto) {
    if (TPBEditEx* e = Campo(nombre))
        e->PonerTexto(QTexto(texto));
}

void TDialogoEntrada::Rechazar(const std::string& mensaje, const std::string& campo) {
    Avisos::Actual().Informar(this, mensaje);
    QPointer<QWidget> w = Campo(campo) ? static_cast<QWidget*>(Campo(campo))
                                       : static_cast<QWidget*>(Desplegable(campo));
    // A control in neither map is looked up by its object name.
    if (!w)
        w = findChild<QWidget*>(QTexto(campo));
    // The focus moves once the current click or key has been handled; QPointer covers a control
    // deleted meanwhile.
    QTimer::singleShot(0, this, [w] {
        if (w)
            w->setFocus(Qt::OtherFocusReason);
    });
}

bool TDialogoEntrada::SalirCampo(TPBEditEx* campo) {
    bool aceptado = true;
    const bool sinFallo = ComandoSeguro(this, raiz_, [&] {
        if (comprobando_ || cerrando_)
            return;
        const std::string nombre = campo->objectName().toStdString();
        const TCampoEntrada* c = nullptr;
        for (const auto& x : campos_)
            if (nombre == x.nombre)
                c = &x;
        if (!c)
            return;
        std::string texto = campo->text().toStdString();
        std::vector<std::string> mensajes;
        if (!texto.empty()) {
            std::string codigo, mensaje;
            switch (c->tipo) {
            case TipoEntrada::Importe:
            case TipoEntrada::Horas: {
                TSalidaCampo s = SalirImporteAyuda(texto, c->longitud, raiz_);
                mensajes = std::move(s.mensajes);
                texto = s.texto;
                if (mensajes.empty() && c->tipo == TipoEntrada::Horas && TextoANumero(texto) == 0)
                    mensajes.push_back(c->mensajeCero);
                break;
            }
            case TipoEntrada::ImporteSigno:
                if (!vImporte(texto, codigo))
                    mensajes.push_back(ObtenerMensaje(codigo, "cat", raiz_));
                else if (!vLongitudMaxima(texto, c->longitud, mensaje))
                    mensajes.push_back(mensaje);
                break;
            case TipoEntrada::Porcentaje:
                if (!vPorcentaje(texto, codigo))
                    mensajes.push_back(ObtenerMensaje(codigo, "cat", raiz_));
                else
                    texto = NumeroAImporte(TextoANumero(texto));
                break;
            case TipoEntrada::Fecha: {
                TSalidaCampo s = SalirFechaAyuda(texto, raiz_);
                mensajes = std::move(s.mensajes);
                texto = s.texto;
                break;
            }
            case TipoEntrada::Anyo:
                if (!vCuatroCaracteres(texto, codigo))
                    mensajes.push_back(ObtenerMensaje(codigo, "cat", raiz_));
                break;
            case TipoEntrada::Unidades:
                if (auto m = ValidarUnidadesPais(texto)) {
                    const bool esCodigo =
                        !m->empty() && m->find_first_not_of("0123456789") == std::string::npos;
                    mensajes.push_back(esCodigo ? ObtenerMensaje(*m, "cat", raiz_) : *m);
                }
                break;
            default:
                break;
            }
        }
        comprobando_ = true;
        aceptado = mensajes.empty();
        rechazoPendiente_ = !aceptado;
        if (!mensajes.empty()) {
            for (const auto& m : mensajes)
                Avisos::Actual().Informar(this, m);
            campo->PonerTexto(QString());
            AlCambiar(nombre);
            QPointer<TPBEditEx> p = campo;
            QTimer::singleShot(0, this, [p] {
                if (p)
                    p->setFocus(Qt::OtherFocusReason);
            });
        } else {
            campo->PonerTexto(QTexto(texto));
            AlCambiar(nombre);
            if (nombre == documento_.campo)
                ComprobarDocumento();
            AlSalir(nombre);
        }
        comprobando_ = false;
    });
    comprobando_ = false;
    return aceptado && sinFallo;
}

void TDialogoEntrada::Aceptar() {
    ComandoSeguro(this, raiz_, [&] {
        // The field being left runs its check first; a value it refuses stops the accept
        // (the message was shown and the focus goes back to the field).
        if (auto* e = qobject_cast<TPBEditEx*>(focusWidget());
            e && edits_.count(e->objectName().toStdString())) {
            if (!SalirCampo(e))
                return;
        } else if (rechazoPendiente_) {
            return;
        }
        if (auto r = ComprobarAntes()) {
            Rechazar(r->mensaje, r->campo);
            return;
        }
        std::vector<std::string> orden = ordenCreacion_;
        if (orden.empty()) {
            for (const TCampoEntrada& c : campos_)
                orden.emplace_back(c.nombre);
            for (const auto& [nombre, d] : desplegables_)
                orden.push_back(nombre);
        }
        for (const std::string& nombre : orden) {
            if (TPBEditEx* e = Campo(nombre)) {
                for (const TCampoEntrada& c : campos_)
                    if (c.nombre == nombre && Obligado(c) && !e->isHidden() &&
                        e->text().trimmed().isEmpty()) {
                        Rechazar(MensajeObligatorio(c.nombreCampo, "cat"), c.nombre);
                        return;
                    }
            } else if (QComboBox* d = Desplegable(nombre)) {
                if (!d->isHidden() && d->currentIndex() < 0 && nombresDesplegables_[nombre].first) {
                    Rechazar(MensajeObligatorio(nombresDesplegables_[nombre].first, "cat"), nombre);
                    return;
                }
            }
        }
        if (auto r = ComprobarDespues()) {
            Rechazar(r->mensaje, r->campo);
            return;
        }
        if (!Escribir(Valores()))
            return;
        emit Escrito();
        if (fila_ != 0) {
            accept();
            return;
        }
        Vaciar();
        Anotar();
    });
}

void TDialogoEntrada::Anotar() {
    anotado_ = Valores();
}

void TDialogoEntrada::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Anotar();
}

void TDialogoEntrada::reject() {
    // Escape, Cancel·la and the window's close button all come here: typed work is never
    // thrown away without a question.
    bool tecleado = false;
    ComandoSeguro(this, raiz_, [&] { tecleado = anotado_ && Valores() != *anotado_; });
    if (tecleado &&
        !Avisos::Actual().Preguntar(this, PreguntaDescartarEntrada, IconoAviso::Pregunta, true))
        return;
    QDialog::reject();
}

// The controls are emptied before the closing round of AlCambiar, so that round finds no old value
// left in them.
void TDialogoEntrada::Vaciar() {
    for (auto& [n, e] : edits_)
        e->PonerTexto(QString());
    for (auto& [n, d] : desplegables_)
        d->setCurrentIndex(-1);
    for (const TCampoEntrada& c : campos_)
        AlCambiar(c.nombre);
}

} // namespace vintara
