#pragma once
// The expense frame of one budget line: what was approved, the inputs the line offers, and
// the countries, invoices and payrolls with their totals. It shows a TLineaGasto and edits
// it through the core's list operations and checks; which panels and inputs show is the
// line's (and the window lock's) business.
#include <QWidget>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "expenses/EdicionListas.h"
#include "expenses/LineaGasto.h"
#include "expenses/TablaImportada.h"
#include "expenses/gui/TTablaGasto.h"
#include "form/EstadoVentana.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vintara {

class TPBEditEx;

// One edit of the line as the undo history keeps it: a stretch of a list, or an input.
struct TEdicionLinea {
    QString texto; // what the step is called ("Afegir factura")
    std::optional<TCambioLista> lista;
    std::string campo, antes, despues;
    bool cerrar = true; // false while the input is still being typed in
};

class TFrameDespesa : public QWidget {
    Q_OBJECT
public:
    // raiz: the workspace (message tables, pictures).
    TFrameDespesa(TLineaGasto& linea, const TEstadoVentana& estado, std::filesystem::path raiz,
                  QWidget* padre = nullptr);

    TLineaGasto& Linea() { return linea_; }
    // Shows the line's values and states again.
    void Refrescar();
    TTablaGasto* Tabla(ListaGasto lista) const;
    TPBEditEx* Campo(const std::string& nombre) const;

    // The list commands (the buttons and a double click call them).
    void Afegir(ListaGasto lista);
    void Editar(ListaGasto lista);
    void Eliminar(ListaGasto lista);
    // The import wizard; pegada: rows pasted, the wizard then starts at the columns;
    // fichero: a file dropped on a list, the wizard then starts with it chosen.
    void Importar(std::optional<ListaGasto> lista, std::optional<TTablaImportada> pegada = {},
                  std::optional<std::filesystem::path> fichero = {});
    // The clipboard's rows into the import wizard.
    void Enganxar(ListaGasto lista);
    void Exportar();
    // The name the export offers: the participant and the line as the user counts it.
    QString NombreExportacion() const;
    // The line is about to be built again elsewhere: from now on the frame touches nothing.
    void Soltar();
    ~TFrameDespesa() override;
    // The field's check on leaving; false when it refused the value.
    bool SalirCampo(TPBEditEx* campo);
    // An input set as if typed and left (undo and redo).
    void PonerEntrada(const std::string& nombre, const std::string& valor);

signals:
    // The user changed a value of the line (not while it is being shown).
    void Cambiado();
    // A valid employment increment was entered: it belongs to every line of the phase.
    void IncrementoCambiado(const QString& valor);
    // A field's check refused the value typed.
    void CampoRechazado();
    // "Exporta tot el participant…": the window holds the participant's lines.
    void ExportarParticipante();
    // A committed edit, for the window's undo history.
    void Editado(const vintara::TEdicionLinea& edicion);

private:
    TPBEditEx* CrearCampo(const char* nombre, QWidget* padre);
    TTablaGasto* CrearTabla(const char* nombre, QWidget* padre);
    QWidget* Fila(QWidget* padre, const char* nombrePanel,
                  std::initializer_list<std::pair<const char*, const char*>> campos);
    // A label and its field, kept together when a row wraps.
    QWidget* Par(QWidget* padre, const char* etiqueta, QWidget* campo);
    // Each field wide enough for what it shows or takes.
    void AjustarAnchos();
    int FilaSeleccionada(ListaGasto lista) const;
    // What changed in the list since `antes` becomes one step; `antes` then follows.
    void RegistrarLista(ListaGasto lista, TTabla& antes, const QString& texto);

    TLineaGasto& linea_;
    const TEstadoVentana& estado_;
    std::filesystem::path raiz_;
    bool mostrando_ = false;
    bool suelto_ = false;
    // Inputs whose state the unlocking of the document decided when the frame was built.
    std::map<std::string, TEstadoCampo> fijados_;
    std::map<std::string, TPBEditEx*> campos_;
    QWidget* panelIncremento_ = nullptr;
    QWidget* panelUnidades_ = nullptr;
    QWidget* panelCoste_ = nullptr;
    QWidget* filaCoste_ = nullptr;
    QGroupBox* dades_ = nullptr;
    QGroupBox* paises_ = nullptr;
    QGroupBox* facturas_ = nullptr;
    QGroupBox* nominas_ = nullptr;
    TTablaGasto* tPaises_ = nullptr;
    TTablaGasto* tFacturas_ = nullptr;
    TTablaGasto* tNominas_ = nullptr;
    QLabel* logoFeder_ = nullptr;
    QLabel* pie_ = nullptr;
};

} // namespace vintara
