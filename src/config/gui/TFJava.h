#pragma once
// Printing configuration: the path of the Java command, stored in the settings, and the
// links to install Java and a PDF viewer. One instance lives for the whole run, made when
// first shown; its accept step also runs, without it, in the start-up Java check.
#include <QDialog>

#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Sistema.h"

class QLineEdit;
class QPushButton;

namespace vintara {

class TFJava : public QDialog {
    Q_OBJECT
public:
    // sistema: where Java is looked for (the machine unless a test gives another).
    TFJava(EspacioTrabajo espacio, const TSistema& sistema, QWidget* padre = nullptr);

    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* Bbuscar() const { return bbuscar_; }
    QPushButton* BitBtn1() const { return aceptar_; }
    QPushButton* BitBtn2() const { return cancelar_; }
    QPushButton* Badobe() const { return badobe_; }
    QPushButton* BJava() const { return bjava_; }

    // The stored path into Edit1 when conf.bd exists.
    void Cargar();
    // "Acceptar": a path that names no file is refused with a message; without conf.bd
    // nothing happens; otherwise java/valor is stored and the dialog closes. Answers whether
    // the path was stored.
    bool Aceptar();
    // "Cercar ruta...": the detected Java replaces Edit1, or the user is told there is none.
    void Buscar();
    // Shown modally with the stored value.
    void Mostrar();

private:
    EspacioTrabajo espacio_;
    const TSistema& sistema_;
    QLineEdit* edit1_;
    QPushButton* bbuscar_;
    QPushButton* aceptar_;
    QPushButton* cancelar_;
    QPushButton* badobe_;
    QPushButton* bjava_;
};

// The name under which the main window keeps the dialog of the run.
inline constexpr char NombreTFJavaUnica[] = "TFJava";

// The printing configuration dialog shown from anywhere: the single instance of the run when
// the main window keeps one, else one made for this showing.
void MostrarConfiguracionImpresion(QWidget* padre, const EspacioTrabajo& espacio);

// The accept step without the dialog: a path that names no file is refused with a message
// (false); without conf.bd nothing happens (false); otherwise java/valor becomes `ruta`,
// written only when it changes. `guardada`: the stored value when the caller has read it.
bool AceptarRutaJava(QWidget* padre, const EspacioTrabajo& espacio, const std::string& ruta,
                     const std::string* guardada = nullptr);

// The machine's own TSistema, for the dialogs that detect programs.
const TSistema& SistemaDeLaMaquina();

} // namespace vintara
