#pragma once
// Internet settings: a direct connection or a proxy (with optional user and password),
// stored in the settings file. The agency server's address travels hidden and is written
// back unchanged. The first opening after installation proposes the system's proxy.
#include <QDialog>

#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Sistema.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vintara {

class TFConexionInternet : public QDialog {
    Q_OBJECT
public:
    // sistema: where the system's proxy is asked for.
    TFConexionInternet(EspacioTrabajo espacio, const TSistema& sistema, QWidget* padre = nullptr);

    // Controls by their names.
    QPushButton* Btobtenir() const { return btobtenir_; }
    QRadioButton* RadioButton1() const { return radio1_; }
    QRadioButton* RadioButton2() const { return radio2_; }
    QGroupBox* GroupBox2() const { return group2_; }
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    QCheckBox* CheckBox1() const { return check1_; }
    QLineEdit* Usuario() const { return usuario_; }
    QLineEdit* Password() const { return password_; }
    QCheckBox* Estandard() const { return estandard_; }
    QCheckBox* Segur() const { return segur_; }
    QLineEdit* Servidor() const { return servidor_; }
    QLineEdit* Puerto() const { return puerto_; }
    QLineEdit* Ruta() const { return ruta_; }
    QAction* Action1() const { return action1_; }
    QAction* Action2() const { return action2_; }
    QAction* Action3() const { return action3_; }

    // Commands and field events.
    void ObtenerConfiguracion(); // Btobtenir
    void ModoProxy();            // RadioButton2 selected
    void ModoDirecto();          // RadioButton1 selected
    void Autenticacion(bool activa);
    // "Accepta": checks the proxy fields, closes, then stores; answers whether it stored.
    bool Accepta();
    void Ayuda();

private:
    void Leer();
    void LeerServlet(const class TConfiguracion& c);
    void MostrarError(const std::exception& e);

    EspacioTrabajo espacio_;
    const TSistema& sistema_;
    QLabel* label3_;
    QPushButton* btobtenir_;
    QRadioButton* radio1_;
    QRadioButton* radio2_;
    QGroupBox* group2_;
    QLabel* label6_;
    QLabel* label7_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    QCheckBox* check1_;
    QLabel* label8_;
    QLabel* label9_;
    QLineEdit* usuario_;
    QLineEdit* password_;
    QGroupBox* group1_;
    QCheckBox* estandard_;
    QCheckBox* segur_;
    QLineEdit* servidor_;
    QLineEdit* puerto_;
    QLineEdit* ruta_;
    QPushButton* obtenerProxy_;
    QAction* action1_;
    QAction* action2_;
    QAction* action3_;
};

} // namespace vintara
