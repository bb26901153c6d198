// The desktop program: prepares the workspace and runs the start-up sequence; a document
// named on the command line (as the desktop passes a double-clicked one) opens at once.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>

#include "config/gui/RegistroConfiguracion.h"
#include "form/gui/TFPIC.h"
#include "help/gui/VentanasAyuda.h"
#include "shell/IdiomaEspacio.h"
#include "shell/InstanciaEspacio.h"
#include "shell/LimpiezaArranque.h"
#include "shell/gui/AbrirDocumentoArgumento.h"
#include "shell/gui/ArranqueInstancia.h"
#include "shell/gui/EstiloBarras.h"
#include "shell/gui/IconosEstandar.h"
#include "shell/gui/InstanciaUnica.h"
#include "shell/gui/SenalesAplicacion.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TraduccionesQt.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Memoria.h"

namespace {

// The installed icon through the theme, the bundled picture where there is none (a build
// run from its tree).
QIcon IconoAplicacion() {
    return QIcon::fromTheme(
        QStringLiteral("org.vintara.Vintara"),
        vintara::IconoDeTamanos(QStringLiteral(":/icons/%1/org.vintara.Vintara.png"),
                                {16, 32, 48, 64, 128, 256}));
}

void Identificar() {
    QCoreApplication::setApplicationName(QStringLiteral("vintara"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(
        vintara::IdentidadAplicacion::VersionPrograma.data(),
        static_cast<qsizetype>(vintara::IdentidadAplicacion::VersionPrograma.size())));
}

// What the workspace's preparation leaves for the start-up.
struct PreparacionEspacio {
    std::string error; // the workspace cannot be used
    vintara::TInstanciaEspacio instancia;
};

// Calls back once, after the window's first painting has been handled.
class PrimeraPintura : public QObject {
public:
    PrimeraPintura(QWidget& ventana, std::function<void()> avisar)
        : ventana_(ventana), avisar_(std::move(avisar)) {
        ventana_.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ventana_.removeEventFilter(this);
            QTimer::singleShot(0, this, avisar_);
        }
        return false;
    }

private:
    QWidget& ventana_;
    std::function<void()> avisar_;
};

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer reloj;
    reloj.start();
    vintara::ConservarMemoriaLiberada(); // before any thread

    QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Carpeta de treball."),
                            QStringLiteral("DIR"));
    // Saves a picture of the main window (and of the panel over it) and quits: used to look
    // at the windows under a virtual display.
    QCommandLineOption captura(QStringLiteral("captura"),
                               QStringLiteral("Desa una imatge de la finestra i surt."),
                               QStringLiteral("PNG"));
    // Prints the milliseconds from launch to the first painting of the main window and to the
    // control panel on the screen, and quits.
    QCommandLineOption medir(
        QStringLiteral("medir-arranque"),
        QStringLiteral(
            "Mesura el temps fins a la primera finestra i al panell de control, i surt."));
    auto configurar = [&](QCommandLineParser& p) {
        p.setApplicationDescription(QStringLiteral(
            "Preparació, validació, presentació i impressió de la justificació d'un ajut."));
        p.addHelpOption();
        p.addVersionOption();
        p.addPositionalArgument(QStringLiteral("document"),
                                QStringLiteral("Sol·licitud (.zef) que s'obre en començar."),
                                QStringLiteral("[document]"));
        p.addOption(home);
        p.addOption(captura);
        p.addOption(medir);
    };
    QCommandLineParser opciones;
    configurar(opciones);

    // Help, version and usage errors are answered on the terminal before any window system
    // is needed, so they work without a display too.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const bool leidas = opciones.parse(argumentos);
    if (!leidas || opciones.positionalArguments().size() > 1 ||
        opciones.isSet(QStringLiteral("help")) || opciones.isSet(QStringLiteral("help-all")) ||
        opciones.isSet(QStringLiteral("version"))) {
        QCoreApplication texto(argc, argv);
        Identificar();
        vintara::InstalarTraduccionesQt(texto);
        QCommandLineParser traducidas; // Qt's own texts of the help now in Catalan
        configurar(traducidas);
        if (leidas && opciones.positionalArguments().size() <= 1)
            traducidas.process(texto); // prints the help or the version and exits with 0
        traducidas.parse(argumentos);
        std::fprintf(stderr, "vintara: %s\n\n%s",
                     qPrintable(leidas ? QStringLiteral("només s'admet un document")
                                       : traducidas.errorText()),
                     qPrintable(traducidas.helpText()));
        return 2;
    }
    const QStringList documentos = opciones.positionalArguments();

    int codigo = 0;
    int senal = 0;
    { // everything of the run goes before a signal that ended it ends the process
        QApplication app(argc, argv);
        // Before any window or thread, so that no signal finds the process half set up.
        vintara::TSenalesAplicacion senales;
        vintara::InstalarIconosEstandar();
        vintara::InstalarEstiloBarras();
        Identificar();
        QApplication::setDesktopFileName(QStringLiteral("org.vintara.Vintara"));
        QApplication::setWindowIcon(IconoAplicacion());
        vintara::InstalarTraduccionesQt(app);

        std::optional<std::filesystem::path> carpeta;
        if (opciones.isSet(home))
            carpeta = opciones.value(home).toStdString();
        vintara::EspacioTrabajo espacio(vintara::EspacioTrabajo::Elegir(carpeta));
        // A later start on a workspace that an instance already has hands its document to that
        // instance and ends there.
        std::optional<std::filesystem::path> documento;
        if (!documentos.isEmpty())
            documento = documentos.first().toStdString();
        vintara::TInicioInstancia inicio = vintara::IniciarInstancia(espacio, documento);
        if (inicio.salir)
            return *inicio.salir;
        // The workspace's own work (laying it out, the language setting, the instance lock,
        // what a killed run left) needs no window: it runs on a second thread while the main
        // window is built, and the start-up waits for it before any action uses the workspace.
        // (Run here at the wait when no thread can be started.)
        auto preparacion =
            std::async(std::launch::async | std::launch::deferred,
                       [&espacio, &inicio, recursos = vintara::EspacioTrabajo::CarpetaRecursos()] {
                           PreparacionEspacio r;
                           try {
                               espacio.Preparar(recursos);
                           } catch (const std::exception& e) {
                               r.error = e.what();
                               return r;
                           }
                           vintara::FijarIdiomaMensajes(espacio.Raiz());
                           r.instancia = inicio.instancia ? std::move(*inicio.instancia)
                                                          : vintara::RegistrarInstancia(espacio);
                           // What a killed run left behind goes before anything else uses the
                           // workspace.
                           vintara::LimpiarRestos(espacio);
                           return r;
                       });
        vintara::TInstanciaEspacio instancia;
        auto listo = [&] {
            PreparacionEspacio r = preparacion.get();
            if (!r.error.empty()) {
                QMessageBox::critical(nullptr, QStringLiteral("Vintara"),
                                      QString::fromUtf8(r.error));
                return false;
            }
            instancia = std::move(r.instancia);
            if (!instancia.aviso.empty())
                QMessageBox::warning(nullptr, QStringLiteral("Vintara"),
                                     QString::fromStdString(instancia.aviso));
            return true;
        };

        vintara::TArranque arranque;
        vintara::RegistrarVentanasAyuda(arranque);
        vintara::RegistrarVentanaJustificacion(arranque);
        vintara::RegistrarConfiguracion(arranque);
        auto principal = arranque.Arrancar(espacio, documentos.isEmpty(), listo);
        if (!principal)
            return 1;
        const auto servidor = vintara::EscucharInstancia(espacio, instancia, *principal);
        if (!documentos.isEmpty()) {
            // The document takes the place of the panel; the panel still opens when it cannot.
            principal->OmitirPanelInicial();
            principal->showMaximized();
            const std::filesystem::path fichero = documentos.first().toStdString();
            QTimer::singleShot(0, principal.get(), [&principal, fichero] {
                if (!vintara::AbrirDocumentoArgumento(*principal, fichero))
                    principal->Panel();
            });
        }
        std::optional<PrimeraPintura> pintada;
        if (opciones.isSet(medir)) {
            pintada.emplace(*principal, [&] {
                std::printf("finestra-ms %lld\n", static_cast<long long>(reloj.elapsed()));
                std::fflush(stdout);
            });
            QObject::connect(principal.get(), &vintara::TFPrincipal::PanelMostrado, &app, [&] {
                QTimer::singleShot(0, &app, [&] {
                    std::printf("arranque-ms %lld\n", static_cast<long long>(reloj.elapsed()));
                    std::fflush(stdout);
                    QApplication::exit(0);
                });
            });
        }
        if (opciones.isSet(captura)) {
            const QString png = opciones.value(captura);
            QTimer::singleShot(1500, &app, [&, png] {
                QWidget* modal = QApplication::activeModalWidget();
                principal->grab().save(png);
                if (modal)
                    modal->grab().save(
                        QString(png).replace(QStringLiteral(".png"), QStringLiteral("-modal.png")));
                QApplication::exit(0);
            });
        }
        // A signal during a start-up question has already ended that question's loop; the
        // main loop then never starts.
        codigo = senales.Recibida() != 0 ? 128 + senales.Recibida() : app.exec();
        senal = senales.Recibida();
        if (senal != 0)
            vintara::AbandonarVentanas(*principal);
    }
    if (senal != 0)
        vintara::TerminarConSenal(senal);
    return codigo;
}
