#pragma once
// The one-column pickers: the month and year lists read from an encrypted code list of the
// lists folder ("mesos.bd", "anyos.bd") and the country picker of the invoice dialog. The
// result is the chosen label followed by a blank.
#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "expenses/ListaCodigos.h"

class QTableWidget;

namespace vintara {

class TFSelectorLista : public QDialog {
    Q_OBJECT
public:
    // ajustarFilas: each row's height follows its text wrapped at 400 pixels (country names).
    TFSelectorLista(const QString& titulo, const QString& columna,
                    const std::vector<TElementoLista>& elementos, bool ajustarFilas = false,
                    QWidget* padre = nullptr);
    // The visible cell of the selected row: label + " ".
    std::string Resultado() const;
    QTableWidget* Lista() const { return lista_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QTableWidget* lista_ = nullptr;
};

// Opens a month or year picker through the dialog layer; nothing when cancelled.
std::optional<std::string> ElegirDeLista(QWidget* padre, const QString& titulo,
                                         const std::filesystem::path& fichero);

} // namespace vintara
