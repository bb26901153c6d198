#include "help/gui/TFEsperaTrabajo.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <mutex>
#include <new>

#include "help/TextosAyuda.h"
#include "help/gui/FiltroEntrada.h"
#include "help/gui/TBarraMovil.h"
#include "shell/gui/Avisos.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace tx = TextosAyuda;

namespace {

std::function<void(TFEsperaTrabajo&)> observador;
std::function<void()> antesDelTrabajo;

// What the worker and the UI thread share. The UI thread may stop waiting (a cancel) before
// the worker ends: the worker then finishes on its own and its result goes with this.
struct EstadoTrabajo {
    std::function<void()> trabajo;
    std::string error; // written by the worker before terminado
    std::atomic<bool> terminado{false};
    std::function<void()> alTerminar; // UI thread only; cleared on cancel
};

} // namespace

void TFEsperaTrabajo::PonerObservador(std::function<void(TFEsperaTrabajo&)> o) {
    observador = std::move(o);
}

void TFEsperaTrabajo::PonerAntesDelTrabajo(std::function<void()> antes) {
    antesDelTrabajo = std::move(antes);
}

TFEsperaTrabajo::TFEsperaTrabajo(const QString& texto, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("TFEsperaTrabajo"));
    setWindowTitle(QTexto(tx::CaptionEsperaTrabajo));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    texto_ = new QLabel(texto, this);
    texto_->setObjectName(QStringLiteral("Texto"));
    texto_->setWordWrap(true);
    texto_->setMinimumWidth(320);
    barra_ = new TBarraMovil(this);
    barra_->setFixedHeight(14);
    cancelar_ = new QPushButton(QTexto(tx::BotonCancelarEspera), this);
    cancelar_->setObjectName(QStringLiteral("BCancelar"));
    cancelar_->setAutoDefault(false);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cancelar_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto_);
    l->addWidget(barra_);
    l->addLayout(botones);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void TFEsperaTrabajo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    barra_->Iniciar();
    if (observador)
        observador(*this);
}

bool EsperarTrabajo(QWidget* padre, const QString& texto, std::function<void()> trabajo,
                    int retardoMs) {
    auto estado = std::make_shared<EstadoTrabajo>();
    estado->trabajo = std::move(trabajo);
    QEventLoop espera;
    bool cancelado = false;
    estado->alTerminar = [&espera] { espera.quit(); };

    QThreadPool::globalInstance()->start([estado, antes = antesDelTrabajo] {
        // Nothing leaves the worker as an exception: a failure travels as its message.
        try {
            if (antes)
                antes();
            estado->trabajo();
        } catch (const ErrorVintara& e) {
            estado->error = e.what();
        } catch (const std::bad_alloc&) {
            estado->error = std::string(tx::SinMemoria);
        } catch (const std::exception& e) {
            estado->error = std::string(tx::ErrorInesperado) + e.what();
        } catch (...) {
            estado->error = std::string(tx::ErrorInesperado) + "?";
        }
        estado->trabajo = nullptr; // what it captured goes on this thread, now
        estado->terminado = true;
        QMetaObject::invokeMethod(
            qApp,
            [estado] {
                if (estado->alTerminar)
                    estado->alTerminar();
            },
            Qt::QueuedConnection);
    });

    QWidget* duenio = padre && padre->isVisible() ? padre->window() : QApplication::activeWindow();
    TFEsperaTrabajo ventana(texto, duenio);
    ventana.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&ventana, &QDialog::rejected, &espera, [&] {
        cancelado = true;
        espera.quit();
    });
    {
        TFiltroEntrada filtro; // until the window is up, input is dropped
        QTimer mostrar;
        mostrar.setSingleShot(true);
        QObject::connect(&mostrar, &QTimer::timeout, &ventana, [&] {
            if (estado->terminado)
                return;
            filtro.Retirar();
            QApplication::setOverrideCursor(Qt::BusyCursor);
            ventana.show();
        });
        mostrar.start(retardoMs);
        if (!estado->terminado)
            espera.exec();
    }
    if (ventana.isVisible()) {
        QApplication::restoreOverrideCursor();
        ventana.hide();
    }
    estado->alTerminar = nullptr;
    // Cancelled, or the application is ending (its event loops were told to quit).
    if (cancelado || !estado->terminado)
        return false;
    if (!estado->error.empty())
        throw ErrorVintara(estado->error);
    return true;
}

} // namespace vintara
