#pragma once
// The help of the page fields: the text a field's help number names, shown beside the field
// when it is entered with nothing in it yet (never taking the keyboard), in the help window on
// F1, and the help files the pages' buttons open.
#include <QObject>
#include <filesystem>
#include <string>

class QWidget;

namespace vintara {

struct TSolicitudVentana;

class TAyudaCampos : public QObject {
public:
    TAyudaCampos(QWidget* ventana, TSolicitudVentana& solicitud);

    // Only when the help text has a window size.
    void Mostrar(int numero);
    void Consejo(int numero, QWidget* campo);
    void MostrarFichero(const std::string& fichero, int alto, int ancho);
    // A control of the window got the focus: check boxes and drop-downs that carry a help
    // number show it when entered with nothing chosen yet, as the empty text fields do.
    void AlEntrar(QWidget* w, Qt::FocusReason razon);

private:
    std::filesystem::path CarpetaAyuda() const;
    // A check box of a group none of whose boxes is checked, or a drop-down without choice.
    bool SinElegir(QWidget* w) const;

    QWidget* ventana_;
    TSolicitudVentana& s_;
};

} // namespace vintara
