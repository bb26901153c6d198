#pragma once
// The import wizard of an expense frame: the file (and its sheet), how its text is read,
// which column gives each field of the invoice or payroll, the date and decimal conventions,
// and a preview where every row has been through the entry dialog's checks with each error
// on its cell. It only decides what to import; the frame applies it.
#include <QWizard>
#include <filesystem>
#include <optional>

#include "expenses/AplicarImportacion.h"
#include "expenses/ComprobarImportacion.h"
#include "expenses/LineaGasto.h"
#include "expenses/PerfilImportacion.h"
#include "expenses/TablaImportada.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace vintara {

class TModeloVistaImportacion;

class TFImportacion : public QWizard {
    Q_OBJECT
public:
    enum Pagina { PaginaFichero, PaginaColumnas, PaginaVista };

    // pegada: rows pasted from a spreadsheet; the wizard then starts at the columns.
    // lista: the list the user started from (both lists of the line otherwise).
    TFImportacion(const TLineaGasto& linea, std::filesystem::path raiz,
                  std::optional<ListaGasto> lista, std::optional<TTablaImportada> pegada,
                  QWidget* padre = nullptr);
    ~TFImportacion() override;

    // The file as if chosen with "Examina…": read at once, its sample shown.
    void ElegirFichero(const QString& fichero);

    // After the wizard was accepted: what to import and what to do with rows with errors.
    const std::optional<TImportacionComprobada>& Comprobada() const { return comprobada_; }
    FilasConErrores ConErrores() const;

    // For tests and the file page's button.
    QLineEdit* Ruta() const { return ruta_; }
    QComboBox* Hoja() const { return hoja_; }
    QComboBox* Codificacion() const { return codificacion_; }
    QComboBox* Delimitador() const { return delimitador_; }
    QComboBox* Decimal() const { return decimal_; }
    QComboBox* Fecha() const { return fecha_; }
    QComboBox* ListaElegida() const { return lista_; }
    // The column chosen for a field key ("numfactura"); null when the field is not offered.
    QComboBox* Columna(const std::string& clave) const;
    QTableView* Vista() const { return vista_; }
    QLabel* Resumen() const { return resumen_; }
    QRadioButton* Omitir() const { return omitir_; }
    const TTablaImportada* Tabla() const { return tabla_ ? &*tabla_ : nullptr; }

    void initializePage(int id) override;
    bool validateCurrentPage() override;

private:
    TPerfilImportacion Perfil() const;
    ListaGasto ListaActual() const;
    // Reads the file with the reading choices; false (message shown) when it cannot.
    bool LeerFichero();
    void Examinar();
    void MostrarMuestra();
    void ConstruirColumnas();
    void Comprobar();
    std::vector<std::string> Cabecera() const;
    // The profile a table with these column names was last imported with.
    std::string NombrePerfil() const;

    const TLineaGasto& linea_;
    std::filesystem::path raiz_;
    std::optional<TTablaImportada> tabla_;
    std::optional<TImportacionComprobada> comprobada_;
    bool pegada_ = false;
    std::string bytes_;
    QLineEdit* ruta_ = nullptr;
    QComboBox* hoja_ = nullptr;
    QComboBox* codificacion_ = nullptr;
    QComboBox* delimitador_ = nullptr;
    QSpinBox* cabecera_ = nullptr;
    QLabel* detectado_ = nullptr;
    QTableWidget* muestra_ = nullptr;
    QComboBox* lista_ = nullptr;
    QComboBox* decimal_ = nullptr;
    QComboBox* fecha_ = nullptr;
    QFormLayout* columnas_ = nullptr;
    std::map<std::string, QComboBox*> combos_;
    QTableView* vista_ = nullptr;
    TModeloVistaImportacion* modelo_ = nullptr;
    QLabel* resumen_ = nullptr;
    QRadioButton* omitir_ = nullptr;
    QRadioButton* rechazar_ = nullptr;
};

} // namespace vintara
