// The yardstick of bench_arranque: the least a Qt Widgets program does to put a window with
// text on the screen, shown maximised as the main window is. Prints a line once it is shown
// and quits.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel ventana(QStringLiteral("Finestra mínima"));
    ventana.showMaximized();
    QTimer::singleShot(0, &app, [] {
        std::puts("mostrada");
        std::fflush(stdout);
        QApplication::exit(0);
    });
    return app.exec();
}
