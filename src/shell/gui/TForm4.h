#pragma once
// Asks a new name for an imported document ("Introduïsca un nom").
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vintara {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* padre = nullptr);
    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* Aceptar() const { return aceptar_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* edit1_;
    QPushButton* aceptar_;
};

} // namespace vintara
