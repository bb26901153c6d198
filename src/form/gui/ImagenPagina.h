#pragma once
// A page's picture (its title and the texts it declares): drawn whole, shrunk to the width
// it is given when that is less than its own, so a narrow screen never cuts its text.
#include <QLabel>
#include <QPixmap>

namespace vintara {

class TImagenPagina : public QLabel {
    Q_OBJECT

public:
    explicit TImagenPagina(QWidget* padre = nullptr);

    void PonerDibujo(const QPixmap& dibujo);
    const QPixmap& Dibujo() const { return dibujo_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Ajustar();

    QPixmap dibujo_; // as drawn, before any shrinking
};

} // namespace vintara
