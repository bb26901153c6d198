#pragma once
// Tool bar backgrounds drawn once into a narrow strip and repeated along the bar. The style
// draws a bar's edges as lines, and Qt's raster engine splits a long line pixel by pixel and
// hands the pieces to the global thread pool at every repaint (threads started during the
// first painting of the main window). The background is the same in every column of a
// horizontal bar (every row of a vertical one), so the strip gives the very same pixels.
#include <QProxyStyle>

namespace vintara {

class EstiloBarras : public QProxyStyle {
public:
    // Takes ownership of base, as QProxyStyle does.
    explicit EstiloBarras(QStyle* base);
    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                     const QWidget* widget) const override;
};

// Puts EstiloBarras over the application's current style. Before the first widget is shown.
void InstalarEstiloBarras();

} // namespace vintara
