// Tool bar backgrounds drawn through a strip give the same pixels as the style draws itself.
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "shell/gui/EstiloBarras.h"

using namespace vintara;

// Draws one tool bar option with a plain Fusion style and with EstiloBarras wrapped around another
// Fusion, and asks for identical images. The data function crosses four window areas with four
// positions in the line, giving sixteen rows such as "arriba-inicio". For each row the test builds
// a main window with a real bar, fills in the option by hand and passes it to Pintar twice, each
// time on a fresh Fondo image.
class TstEstiloBarras : public QObject {
    Q_OBJECT

    static QImage Fondo() {
        QImage imagen(360, 360, QImage::Format_ARGB32_Premultiplied);
        // This colour stays visible wherever a style leaves a pixel alone, so painting outside the
        // bar shows up in the comparison too.
        imagen.fill(QColor(200, 120, 40));
        return imagen;
    }
    static QImage Pintar(const QStyle& estilo, const QStyleOptionToolBar& opcion,
                         const QWidget* barra) {
        QImage imagen = Fondo();
        QPainter p(&imagen);
        estilo.drawControl(QStyle::CE_ToolBar, &opcion, &p, barra);
        return imagen;
    }

private slots:
    void mismosPixelesQueElEstilo_data() {
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QRect>("rect");
        // Neither rectangle starts at the origin, so a strip drawn without its offset would
        // differ. Both fit the 360 pixel image: 7 + 301 = 308 across, 5 + 290 = 295 down.
        const QRect horizontal(7, 11, 301, 37), vertical(9, 5, 37, 290);
        for (auto [area, nombre] : {std::pair{Qt::TopToolBarArea, "arriba"},
                                    {Qt::BottomToolBarArea, "abajo"},
                                    {Qt::LeftToolBarArea, "izquierda"},
                                    {Qt::RightToolBarArea, "derecha"}})
            for (auto [posicion, p] : {std::pair{QStyleOptionToolBar::Beginning, "inicio"},
                                       {QStyleOptionToolBar::Middle, "medio"},
                                       {QStyleOptionToolBar::End, "final"},
                                       {QStyleOptionToolBar::OnlyOne, "unica"}}) {
                const bool h = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
                QTest::addRow("%s-%s", nombre, p)
                    << int(area) << int(posicion) << (h ? horizontal : vertical);
            }
    }

    void mismosPixelesQueElEstilo() {
        QFETCH(int, area);
        QFETCH(int, posicion);
        QFETCH(QRect, rect);
        // The style draws the bevel only for a main window's bars.
        QMainWindow ventana;
        auto* barra = new QToolBar(&ventana);
        ventana.addToolBar(static_cast<Qt::ToolBarArea>(area), barra);
        // A separate Fusion object, so nothing EstiloBarras does with its own can reach the
        // expected image.
        const std::unique_ptr<QStyle> referencia(QStyleFactory::create(QStringLiteral("Fusion")));
        const EstiloBarras estilo(QStyleFactory::create(QStringLiteral("Fusion")));

        QStyleOptionToolBar opcion;
        // Must come first: initFrom also sets rect and state from the widget and would overwrite
        // the row's values.
        opcion.initFrom(barra);
        opcion.rect = rect;
        opcion.toolBarArea = static_cast<Qt::ToolBarArea>(area);
        opcion.positionOfLine = static_cast<QStyleOptionToolBar::ToolBarPosition>(posicion);
        opcion.state = QStyle::State_Enabled;
        // A style reads the bar's direction from this flag, not from the shape of rect.
        if (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea)
            opcion.state |= QStyle::State_Horizontal;

        const QImage esperada = Pintar(*referencia, opcion, barra);
        const QImage obtenida = Pintar(estilo, opcion, barra);
        // Without this, two styles that both drew nothing would pass.
        QVERIFY(esperada != Fondo()); // the style drew something
        QCOMPARE(obtenida, esperada);
    }
};

QTEST_MAIN(TstEstiloBarras)
#include "tst_estilo_barras.moc"
