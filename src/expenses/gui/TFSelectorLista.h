#pragma once
// The month and year pickers: a one-column list read from an encrypted code list of the
// lists folder ("mesos.bd", "anyos.bd"); the result is the chosen label followed by a blank.
#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;

namespace vintara {

struct TElementoLista {
    std::string codigo;
    std::string etiqueta;
};

// Lines after the header, each "code<TAB>label". A missing or unreadable file gives none.
std::vector<TElementoLista> CargarListaCodigos(const std::filesystem::path& fichero);

class TFSelectorLista : public QDialog {
    Q_OBJECT
public:
    TFSelectorLista(const QString& titulo, const std::vector<TElementoLista>& elementos,
                    QWidget* padre = nullptr);
    // The visible cell of the selected row: label + " ".
    std::string Resultado() const;
    QTableWidget* Lista() const { return lista_; }

private:
    QTableWidget* lista_ = nullptr;
};

// Opens the picker through the dialog layer; nothing when cancelled.
std::optional<std::string> ElegirDeLista(QWidget* padre, const QString& titulo,
                                         const std::filesystem::path& fichero);

} // namespace vintara
