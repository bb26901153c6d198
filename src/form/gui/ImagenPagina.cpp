#include "form/gui/ImagenPagina.h"

#include <QResizeEvent>

namespace vintara {

TImagenPagina::TImagenPagina(QWidget* padre) : QLabel(padre) {
    // The width comes from the page, never from the picture: a wide picture must not push
    // the page, and its scroll bars, off the screen.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImagenPagina::PonerDibujo(const QPixmap& dibujo) {
    dibujo_ = dibujo;
    Ajustar();
}

void TImagenPagina::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (e->size().width() != e->oldSize().width())
        Ajustar();
}

void TImagenPagina::Ajustar() {
    const int ancho = contentsRect().width();
    if (dibujo_.isNull() || ancho <= 0 || ancho >= dibujo_.width()) {
        setPixmap(dibujo_);
        return;
    }
    setPixmap(dibujo_.scaledToWidth(ancho, Qt::SmoothTransformation));
}

} // namespace vintara
