/*
 * Runs one network exchange on a worker thread and shows its progress in a dialog. Conectar resets
 * the record and the counters, then starts the worker, which writes byte totals to an atomic sink
 * that a 100 ms timer copies to the labels. When the worker ends it queues AlTerminar on the UI
 * thread, which joins it and, if the window is visible, starts the short timer that closes it. A
 * joinable thread is the mark of a running exchange throughout, so the join must happen only there
 * or in the destructor. The record belongs to the worker until that join.
 */
#include "server/gui/TFSocket.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "help/gui/FiltroEntrada.h"
#include "help/gui/TBarraMovil.h"
#include "server/EjecutarConexion.h"
#include "server/TextosServidor.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"

namespace vintara {
namespace tx = TextosServidor;

namespace {

std::function<void(TFSocket&)> observador;

QLabel* Valor(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    return l;
}

} // namespace

// Byte counts from the worker thread; the window reads them on its own.
class TFSocket::Sumidero : public SumideroProgreso {
public:
    // Each call brings the running total, so it replaces the old value instead of adding to it.
    // The fields are atomic because the worker writes them while the UI thread reads.
    void BytesEnviados(std::uint64_t total) override { enviados = total; }
    void BytesRecibidos(std::uint64_t total) override { recibidos = total; }
    std::atomic<std::uint64_t> enviados{0};
    std::atomic<std::uint64_t> recibidos{0};
};

void TFSocket::PonerObservador(std::function<void(TFSocket&)> o) {
    observador = std::move(o);
}

// Without a token from the caller the window makes its own, so the cancelling code needs no null
// check.
TFSocket::TFSocket(tfConexion& conexion, QWidget* padre, std::shared_ptr<TCancelacion> cancelacion)
    : QDialog(padre), conexion_(conexion),
      cancelacion_(cancelacion ? std::move(cancelacion) : std::make_shared<TCancelacion>()),
      sumidero_(std::make_unique<Sumidero>()) {
    setObjectName(QStringLiteral("TFSocket"));
    setWindowTitle(QTexto(tx::CaptionConexion));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mensaje_ = new QLabel(this);
    mensaje_->setObjectName(QStringLiteral("Lmensaje"));
    mensaje_->setMinimumWidth(300);
    auto* grupo = new QGroupBox(QTexto(tx::GrupoConexion), this);
    tiempo_ = Valor(QStringLiteral("0:00"), grupo);
    tiempo_->setObjectName(QStringLiteral("Ltiempo"));
    enviados_ = Valor(QStringLiteral("0"), grupo);
    enviados_->setObjectName(QStringLiteral("Lenviados"));
    recibidos_ = Valor(QStringLiteral("0"), grupo);
    recibidos_->setObjectName(QStringLiteral("Lrecibidos"));
    auto* g = new QGridLayout(grupo);
    g->addWidget(new QLabel(QTexto(tx::EtiquetaTiempo), grupo), 0, 0);
    g->addWidget(tiempo_, 0, 1);
    g->addWidget(new QLabel(QTexto(tx::EtiquetaEnviados), grupo), 1, 0);
    g->addWidget(enviados_, 1, 1);
    g->addWidget(new QLabel(QTexto(tx::EtiquetaRecibidos), grupo), 2, 0);
    g->addWidget(recibidos_, 2, 1);

    barra_ = new TBarraMovil(this);
    barra_->setFixedHeight(14);

    conectar_ = new QPushButton(QTexto(tx::BotonConectar), this);
    conectar_->setObjectName(QStringLiteral("BAceptar"));
    sortir_ = new QPushButton(QTexto(tx::BotonSortir), this);
    sortir_->setObjectName(QStringLiteral("BCancelar"));
    // With neither button auto-default, QDialog does not turn Enter into a click on one of them.
    conectar_->setAutoDefault(false);
    sortir_->setAutoDefault(false);
    connect(conectar_, &QPushButton::clicked, this, &TFSocket::Conectar);
    connect(sortir_, &QPushButton::clicked, this, &TFSocket::Cancelar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(conectar_);
    botones->addWidget(sortir_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(mensaje_);
    l->addWidget(barra_);
    l->addWidget(grupo);
    l->addLayout(botones);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &TFSocket::MostrarTiempo);
    timer2_.setSingleShot(true);
    timer2_.setInterval(250);
    // cancelado_ is read when the timer fires, so a cancelled exchange closes with Rejected and
    // any other with Accepted, even one that failed; the outcome is in the record.
    connect(&timer2_, &QTimer::timeout, this, [this] { done(cancelado_ ? Rejected : Accepted); });
    refresco_.setInterval(100);
    connect(&refresco_, &QTimer::timeout, this, &TFSocket::Refrescar);
    PrepararAccesibilidad(this);
}

// The worker uses this object and its sink, so it must end before the members go; destroying a
// joinable std::thread would also end the process. An active refresco_ means the busy cursor is
// still set.
TFSocket::~TFSocket() {
    if (trabajador_.joinable()) {
        cancelacion_->Cancelar();
        trabajador_.join();
    }
    if (refresco_.isActive())
        QApplication::restoreOverrideCursor();
}

void TFSocket::Ejecutar(tfConexion& conexion, QWidget* padre, Modo modo,
                        std::shared_ptr<TCancelacion> cancelacion) {
    TFSocket w(conexion, padre, std::move(cancelacion));
    if (observador)
        observador(w);
    if (modo == Modo::Visible) {
        w.setWindowModality(Qt::ApplicationModal);
        w.exec(); // the exchange starts once the window is shown
        return;
    }
    QEventLoop espera;
    connect(&w, &QDialog::finished, &espera, &QEventLoop::quit);
    if (modo == Modo::Acompanante) {
        w.setWindowModality(Qt::NonModal);
        if (padre && padre->isVisible())
            w.move(padre->frameGeometry().bottomLeft() + QPoint(0, 8));
        w.show();
        espera.exec();
        return;
    }
    // Silent: hidden while it is quick; the user's input is dropped meanwhile.
    w.arrancarAlMostrar_ = false;
    w.setWindowModality(Qt::ApplicationModal);
    TFiltroEntrada filtro;
    // A hidden window gets no closing timer and so never emits finished; this ends the wait
    // instead. Once visible, the window ends it through finished.
    connect(&w, &TFSocket::Terminada, &espera, [&] {
        if (!w.isVisible())
            espera.quit();
    });
    // An exchange of 200 ms never shows the window; one of a second shows it after 400 ms. The
    // input filter goes first so that the user can reach the cancel button.
    QTimer::singleShot(kRetardoSilenciosaMs, &w, [&] {
        if (!w.Ejecutando())
            return;
        filtro.Retirar();
        w.show();
    });
    w.Conectar();
    if (w.Ejecutando())
        espera.exec();
}

void TFSocket::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A silent exchange started hidden: the bar now has its real width.
    if (trabajador_.joinable() && recibidosVistos_ == 0)
        barra_->Iniciar();
    if (arrancarAlMostrar_) {
        arrancarAlMostrar_ = false;
        // The zero delay lets the show event finish before the exchange starts. Clearing the flag
        // first keeps a later show from starting another.
        QTimer::singleShot(0, this, &TFSocket::Conectar);
    }
}

// Does nothing while a worker exists, since assigning to a joinable std::thread would end the
// process. Stopping timer2_ lets the user retry during the 250 ms before the window closes.
void TFSocket::Conectar() {
    if (trabajador_.joinable())
        return;
    timer2_.stop();
    cancelado_ = false;
    cancelacion_->Reiniciar();
    conexion_.respuesta.reset();
    conexion_.codigoError.clear();
    conexion_.mensajeError.clear();
    conexion_.motivo = MotivoFallo::Ninguno;
    sumidero_->enviados = 0;
    sumidero_->recibidos = 0;
    enviadosVistos_ = recibidosVistos_ = 0;

    conectar_->setEnabled(false);
    mensaje_->setText(QTexto(tx::Intentando));
    tiempo_->setText(QStringLiteral("0:00"));
    enviados_->setText(QStringLiteral("0"));
    recibidos_->setText(QStringLiteral("0"));
    inicio_ = std::chrono::steady_clock::now();
    timer1_.start();
    barra_->Iniciar();
    // Override cursors stack, so one is set only if refresco_ is not already running, to match the
    // single restore at the end.
    if (!refresco_.isActive())
        QApplication::setOverrideCursor(Qt::BusyCursor);
    refresco_.start();

    terminado_ = false;
    trabajador_ = std::thread([this] {
        try {
            EjecutarConexion(conexion_, sumidero_.get(), cancelacion_);
        } catch (const std::exception&) {
            conexion_.respuesta.reset();
            conexion_.motivo = MotivoFallo::Otro;
        }
        terminado_ = true;
        // Queued because widgets may be touched only on the UI thread.
        QMetaObject::invokeMethod(this, &TFSocket::AlTerminar, Qt::QueuedConnection);
    });
}

void TFSocket::Cancelar() {
    mensaje_->setText(QTexto(tx::Cancelando));
    timer1_.stop();
    barra_->Detener();
    if (!trabajador_.joinable()) {
        done(Rejected);
        return;
    }
    // The transfer stops at once; the window closes shortly after the worker has returned.
    cancelado_ = true;
    cancelacion_->Cancelar();
}

void TFSocket::reject() {
    if (trabajador_.joinable())
        Cancelar();
    else
        QDialog::reject();
}

void TFSocket::closeEvent(QCloseEvent* e) {
    if (trabajador_.joinable()) {
        Cancelar();
        // Ignoring the event keeps the window open until the worker has returned and AlTerminar
        // can close it.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFSocket::MostrarTiempo() {
    const auto s =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio_)
            .count();
    // Seconds are padded to two digits and minutes keep growing: 65 s gives "1:05" and 3725 s
    // gives "62:05".
    tiempo_->setText(QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0')));
}

// Changes labels only when a total has moved. The first bytes received stop the clock and the bar,
// and if both totals moved since the last tick the receiving message wins, being set second.
void TFSocket::Refrescar() {
    if (const auto e = sumidero_->enviados.load(); e != enviadosVistos_) {
        enviadosVistos_ = e;
        enviados_->setText(QString::number(e));
        if (!cancelado_)
            mensaje_->setText(QTexto(tx::Conectado));
    }
    if (const auto r = sumidero_->recibidos.load(); r != recibidosVistos_) {
        recibidosVistos_ = r;
        recibidos_->setText(QString::number(r));
        timer1_.stop();
        barra_->Detener();
        if (!cancelado_)
            mensaje_->setText(QTexto(tx::Finalizada));
    }
}

void TFSocket::AlTerminar() {
    if (!terminado_ || !trabajador_.joinable())
        return;
    trabajador_.join();
    // Picks up counts that arrived after the last tick.
    Refrescar();
    refresco_.stop();
    QApplication::restoreOverrideCursor();
    MostrarTiempo();
    timer1_.stop();
    barra_->Detener();
    conectar_->setEnabled(true);
    emit Terminada();
    if (isVisible())
        timer2_.start();
}

} // namespace vintara
