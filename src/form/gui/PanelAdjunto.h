#pragma once
// The attachment of the report ("Memòria " tab): its panel around the field "ruta", and
// attaching, viewing and detaching the file through the core's attachment operations, with
// the window's dialogs and wait window.
#include <QObject>
#include <filesystem>
#include <vector>

class QWidget;

namespace vintara {

class TPBEditEx;
struct TSolicitudVentana;

class TPanelAdjunto : public QObject {
public:
    TPanelAdjunto(QWidget* ventana, TSolicitudVentana& solicitud);

    // The panel, with `ruta` moved into it.
    QWidget* Construir(TPBEditEx* ruta, QWidget* padre);
    // The buttons as the window state allows; viewing stays possible on a locked document.
    void Volcar();

private:
    std::filesystem::path Carpeta() const;
    void Adjuntar();
    void Ver();
    void Suprimir();

    QWidget* ventana_;
    TSolicitudVentana& s_;
    std::vector<QWidget*> botones_;
};

} // namespace vintara
