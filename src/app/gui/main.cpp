// The desktop program: prepares the workspace and runs the start-up sequence.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "config/gui/RegistroConfiguracion.h"
#include "form/gui/TFPIC.h"
#include "help/gui/VentanasAyuda.h"
#include "shell/EspacioTrabajo.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"

int main(int argc, char** argv) {
    QElapsedTimer reloj;
    reloj.start();
    QApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.addHelpOption();
    QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Carpeta de treball."),
                            QStringLiteral("DIR"));
    // Saves a picture of the main window (and of the panel over it) and quits: used to look
    // at the windows under a virtual display.
    QCommandLineOption captura(QStringLiteral("captura"),
                               QStringLiteral("Desa una imatge de la finestra i surt."),
                               QStringLiteral("PNG"));
    // Prints the milliseconds from launch to the control panel on the screen, and quits.
    QCommandLineOption medir(QStringLiteral("medir-arranque"),
                             QStringLiteral("Mesura el temps fins al panell de control i surt."));
    opciones.addOption(home);
    opciones.addOption(captura);
    opciones.addOption(medir);
    opciones.process(app);

    std::optional<std::filesystem::path> carpeta;
    if (opciones.isSet(home))
        carpeta = opciones.value(home).toStdString();
    vintara::EspacioTrabajo espacio(vintara::EspacioTrabajo::Elegir(carpeta));
    try {
        espacio.Preparar();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Vintara"), QString::fromUtf8(e.what()));
        return 1;
    }

    vintara::TArranque arranque;
    vintara::RegistrarVentanasAyuda(arranque);
    vintara::RegistrarVentanaJustificacion(arranque);
    vintara::RegistrarConfiguracion(arranque);
    auto principal = arranque.Arrancar(espacio);
    if (opciones.isSet(medir))
        QObject::connect(principal.get(), &vintara::TFPrincipal::PanelMostrado, &app, [&] {
            QTimer::singleShot(0, &app, [&] {
                std::printf("arranque-ms %lld\n", static_cast<long long>(reloj.elapsed()));
                std::fflush(stdout);
                QApplication::exit(0);
            });
        });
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
    return app.exec();
}
