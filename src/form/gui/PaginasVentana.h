#pragma once
// The pages of the justification window, built from their descriptions: a tab each with its
// picture, its fields and their labels. The model and window state are poured into the
// fields, and what the user types, ticks and chooses is read back into the model, each
// committed edit an undo step.
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <string>

#include "form/DescripcionCampo.h"

class QAction;
class QGridLayout;
class QLabel;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace vintara {

class TAyudaCampos;
class TImagenPagina;
class TPanelAdjunto;
class TPBEditEx;
class TPuenteDeshacer;
class TRejillasOtrasAyudas;
struct TCambioPagina;
struct TSolicitudVentana;

// The scroll box of a page or expense frame: the mouse wheel moves it by small steps. The
// focus stops on it (its keys scroll), so a reader names it after its page's `titulo`.
QScrollArea* CrearScroll(const QString& nombre, QWidget* contenido, const QString& titulo);

class TPaginasVentana : public QObject {
public:
    // Builds the pages into `ventana`, which they fill.
    TPaginasVentana(QWidget* ventana, TSolicitudVentana& solicitud, TPuenteDeshacer& deshacer,
                    TAyudaCampos& ayuda, TPanelAdjunto& adjunto, TRejillasOtrasAyudas& ayudas);

    QTabWidget* Pestanas() const { return pestanas_; }
    // The page control of the expense tabs ("Detall despeses"), empty.
    QTabWidget* Detalle() const { return detalle_; }
    // "Desa participant" (Ctrl+D), the participants page's tool bar button, and "Valida
    // participant" (Ctrl+A), reached by its shortcut alone.
    QAction* AccionDesa() const { return accionDesa_; }
    QAction* AccionValida() const { return accionValida_; }
    // A field (or picker button, panel, picture) of the pages by name; else any control of
    // the window so named.
    QWidget* Control(const QString& nombre) const;
    // The field's label as an undo step names it.
    QString NombreCampo(const std::string& campo) const;

    // Model and window state into the page fields, pictures and tabs.
    void Volcar();
    // Brings a control of the window into view, the pages holding it shown; enfocar gives it
    // the focus too.
    void MostrarControl(QWidget* w, bool enfocar = true);
    // Where an undone or redone step happened comes into view, without entering it.
    void MostrarCambio(const TCambioPagina& cambio);
    // Leaves the input with the focus so that its exit check (the page's or an expense
    // frame's) runs; false when the check refused its value.
    bool SalirDelCampo();
    // The input the user is in: the focus, or the input SalirDelCampo just left. Asked once.
    QWidget* FocoDelUsuario();

private:
    QWidget* ConstruirPagina(const TDescripcionPagina& p);
    // Accessible names and descriptions of a page's fields, from their descriptions.
    void NombrarCampos(const TDescripcionPagina& p);
    void ConstruirCampo(const TDescripcionCampo& c, QGridLayout* rejilla, int& fila,
                        QWidget* padre);
    void AlCambiarCampo(const std::string& nombre, const std::string& valor);
    void AlSalirCampo(TPBEditEx* campo);
    void AlMarcar(const std::string& nombre, bool marcada);
    // The month and year pickers.
    void ElegirFecha(const std::string& nombre);

    QWidget* ventana_;
    TSolicitudVentana& s_;
    TPuenteDeshacer& deshacer_;
    TAyudaCampos& ayuda_;
    TPanelAdjunto& adjunto_;
    TRejillasOtrasAyudas& ayudas_;
    QTabWidget* pestanas_ = nullptr;
    QTabWidget* detalle_ = nullptr;
    QLabel* codigoBarras_ = nullptr;
    QAction* accionDesa_ = nullptr;
    QAction* accionValida_ = nullptr;
    // The input SalirDelCampo took the focus from, to leave it (its checks run then).
    QPointer<QWidget> salidaDe_;
    std::map<std::string, QWidget*, std::less<>> controles_;
    std::map<std::string, QWidget*, std::less<>> etiquetas_;
    std::map<std::string, TImagenPagina*, std::less<>> imagenes_; // page pictures, by page
};

} // namespace vintara
