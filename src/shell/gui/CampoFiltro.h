#pragma once
// The filter field over a long list: what is typed narrows the list at once, and beside it
// "N de M" tells how many rows show of how many there are.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace vintara {

class TCampoFiltro : public QWidget {
    Q_OBJECT
public:
    // `que` names what is filtered, for the field's hint and screen readers ("factures").
    TCampoFiltro(const QString& que, QWidget* padre);
    QLineEdit* Campo() const { return campo_; }
    QString Texto() const;
    void PonerCuenta(int mostradas, int total);
    QString Cuenta() const;

signals:
    void Cambiado(const QString& texto);

private:
    QLineEdit* campo_;
    QLabel* cuenta_;
};

} // namespace vintara
