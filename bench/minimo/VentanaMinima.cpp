// The yardstick of bench_arranque: the least a Qt Widgets program does to put a window with
// text on the screen, shown maximised as the main window is. Prints a line once its first
// painting has been handled (as vintara --medir-arranque does) and quits.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

class Ventana : public QLabel {
public:
    using QLabel::QLabel;

protected:
    bool event(QEvent* e) override {
        const bool r = QLabel::event(e);
        if (e->type() == QEvent::Paint && !pintada_) {
            pintada_ = true;
            QTimer::singleShot(0, this, [] {
                std::puts("mostrada");
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return r;
    }

private:
    bool pintada_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Ventana ventana(QStringLiteral("Finestra mínima"));
    ventana.showMaximized();
    return app.exec();
}
