#pragma once
// Chooses the folder an export goes to ("Exportar").
#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace vintara {

class TSelDir : public QDialog {
    Q_OBJECT
public:
    explicit TSelDir(QWidget* padre = nullptr);
    QLineEdit* Ruta() const { return ruta_; }
    QTreeView* ArbolDir() const { return arbol_; }

public slots:
    void accept() override;

private:
    QFileSystemModel* modelo_;
    QTreeView* arbol_;
    QLineEdit* ruta_;
};

} // namespace vintara
