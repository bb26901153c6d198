#include "expenses/gui/TFSelectorLista.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <sstream>

#include "shell/gui/Avisos.h"
#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"

namespace vintara {

std::vector<TElementoLista> CargarListaCodigos(const std::filesystem::path& fichero) {
    std::vector<TElementoLista> v;
    try {
        std::istringstream in(TCrypto(ClaveCifrado()).DescifrarFicheroAMemoria(fichero));
        std::string linea;
        std::getline(in, linea); // header
        while (std::getline(in, linea)) {
            if (!linea.empty() && linea.back() == '\r')
                linea.pop_back();
            const auto tab = linea.find('\t');
            if (tab == std::string::npos)
                continue;
            v.push_back({linea.substr(0, tab), linea.substr(tab + 1)});
        }
    } catch (const std::exception&) {
        v.clear();
    }
    return v;
}

TFSelectorLista::TFSelectorLista(const QString& titulo,
                                 const std::vector<TElementoLista>& elementos, QWidget* padre)
    : QDialog(padre) {
    setObjectName(QStringLiteral("FSelectorLista"));
    setWindowTitle(titulo);
    lista_ = new QTableWidget(static_cast<int>(elementos.size()), 2, this);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setHorizontalHeaderLabels({titulo, QString()});
    lista_->setColumnHidden(1, true);
    lista_->setColumnWidth(0, 142);
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setDefaultSectionSize(18);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < static_cast<int>(elementos.size()); ++i) {
        const auto& e = elementos[static_cast<std::size_t>(i)];
        lista_->setItem(i, 0, new QTableWidgetItem(QTexto(e.etiqueta + " ")));
        lista_->setItem(i, 1, new QTableWidgetItem(QTexto(e.codigo + " ")));
    }
    if (!elementos.empty())
        lista_->selectRow(0);
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("Accepta"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("Cancel·la"), QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lista_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lista_);
    l->addWidget(botones);
    resize(200, 280);
}

std::string TFSelectorLista::Resultado() const {
    const int r = lista_->currentRow();
    const QTableWidgetItem* item = r >= 0 ? lista_->item(r, 0) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

std::optional<std::string> ElegirDeLista(QWidget* padre, const QString& titulo,
                                         const std::filesystem::path& fichero) {
    TFSelectorLista selector(titulo, CargarListaCodigos(fichero), padre);
    if (Avisos::Actual().Ejecutar(selector) != QDialog::Accepted)
        return std::nullopt;
    const std::string r = selector.Resultado();
    if (r.empty())
        return std::nullopt;
    return r;
}

} // namespace vintara
