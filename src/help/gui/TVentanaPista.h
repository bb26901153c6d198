#pragma once
// The application-wide hint window: bold black Arial on white with a button-face block at
// its top-left corner, shown topmost without taking the focus, kept inside the desktop.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vintara {

class TVentanaPista : public QWidget {
    Q_OBJECT
public:
    explicit TVentanaPista(QWidget* padre = nullptr);
    void Mostrar(const QString& texto, const QPoint& posicion);
    QString Texto() const { return texto_; }
    // Where a hint whose text needs `texto` goes when asked at `pos`: 14 pixels taller and 20
    // wider than the text, moved up or left to stay inside the desktop, never left of or
    // above its origin.
    static QRect Geometria(const QSize& texto, const QPoint& pos, const QRect& escritorio);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString texto_;
};

// Installed once for the whole application: every hint goes through TVentanaPista.
class TGestorPistas : public QObject {
    Q_OBJECT
public:
    static void Instalar();
    TVentanaPista* Ventana() const { return ventana_; }
    static TGestorPistas* Actual();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    using QObject::QObject;
    QPointer<TVentanaPista> ventana_;
};

} // namespace vintara
