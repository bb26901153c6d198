#pragma once
// Asks the new name of a document ("Renombrar - <name>").
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace vintara {

class TAlmacenSolicitudes;

class TFRenombre : public QDialog {
    Q_OBJECT
public:
    TFRenombre(const TAlmacenSolicitudes& almacen, const std::string& actual,
               QWidget* padre = nullptr);
    QLineEdit* nombre() const { return nombre_; }
    QPushButton* Aceptar() const { return aceptar_; }
    // The accepted, trimmed name.
    std::string Nombre() const { return resultado_; }

public slots:
    void accept() override;

private:
    const TAlmacenSolicitudes& almacen_;
    QLineEdit* nombre_;
    QPushButton* aceptar_;
    std::string resultado_;
};

} // namespace vintara
