#pragma once
// Files dropped on an invoice or payroll list: one CSV, XLSX or ODS file opens the import
// wizard with it chosen; documents (.zef) open as when dropped on the main window; anything
// else is refused while it is dragged (the pointer says no) with the reason beside it.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QAbstractScrollArea;
class QMimeData;
class QWidget;

namespace vintara {

enum class TipoArrastre { Importable, Documentos, Rechazado };

struct TArrastre {
    TipoArrastre tipo = TipoArrastre::Rechazado;
    std::filesystem::path fichero; // Importable
    QString motivo;                // Rechazado: what the pointer tells
};

TArrastre ClasificarArrastre(const QMimeData* datos);

class TSoltarImportacion : public QObject {
public:
    // bloqueo: the reason the list takes nothing now, empty when it may be imported into.
    TSoltarImportacion(QAbstractScrollArea& tabla, std::function<QString()> bloqueo,
                       std::function<void(const std::filesystem::path&)> importar);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TArrastre Clasificar(const QMimeData* datos) const;
    // Taken once: the filter also sees the events of the list's own destruction, when it is
    // no longer a list to ask.
    std::vector<QWidget*> destinos_;
    QWidget* caja_;
    std::function<QString()> bloqueo_;
    std::function<void(const std::filesystem::path&)> importar_;
};

} // namespace vintara
