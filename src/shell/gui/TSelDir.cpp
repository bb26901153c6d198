/*
 * Lets the user pick a folder from a tree or type its path, and accepts it only if it exists as a
 * folder. The text field holds the answer: moving through the tree copies the path into it, while
 * typing does not move the tree. accept() therefore checks the text and ignores the tree's
 * selection.
 */
#include "shell/gui/TSelDir.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include "shell/TextosPanel.h"
#include "shell/gui/Avisos.h"

namespace vintara {

TSelDir::TSelDir(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("TSelDir"));
    setWindowTitle(QStringLiteral("Exportar"));
    QString escritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The desktop location may be unknown or not exist on disk; the home folder then becomes the
    // starting point.
    if (!QFileInfo(escritorio).isDir())
        escritorio = QDir::homePath();
    modelo_ = new QFileSystemModel(this);
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modelo_->setRootPath(QDir::rootPath());
    arbol_ = new QTreeView(this);
    arbol_->setObjectName(QStringLiteral("ArbolDir"));
    arbol_->setModel(modelo_);
    // The columns come from the model, so they can be hidden only after setModel. Column 0, the
    // name, stays.
    for (int c = 1; c < modelo_->columnCount(); ++c)
        arbol_->hideColumn(c);
    arbol_->header()->hide();
    arbol_->setCurrentIndex(modelo_->index(escritorio));
    arbol_->scrollTo(modelo_->index(escritorio));
    arbol_->setMinimumSize(360, 320);
    ruta_ = new QLineEdit(escritorio, this);
    ruta_->setObjectName(QStringLiteral("Ruta"));
    auto* aceptar = new QPushButton(QStringLiteral("Accepta"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancel·la"), this);
    aceptar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(arbol_);
    l->addWidget(ruta_);
    l->addLayout(botones);
    // Connected after the starting folder was selected and ruta_ was created, since the handler
    // writes to ruta_. The starting text is given to the field's constructor instead.
    connect(arbol_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { ruta_->setText(modelo_->filePath(i)); });
    connect(aceptar, &QPushButton::clicked, this, &TSelDir::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelDir::accept() {
    // A path to a file fails isDir() just as a missing one does; the dialog then stays open with
    // the text kept for correction.
    if (ruta_->text().isEmpty() || !QFileInfo(ruta_->text()).isDir()) {
        Avisos::Actual().Informar(this, TextosPanel::RutaNoValida);
        return;
    }
    QDialog::accept();
}

} // namespace vintara
