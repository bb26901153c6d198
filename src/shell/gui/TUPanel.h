#pragma once
// The control panel ("Sol·licituds"): lists the documents of the workspace and runs the
// commands on them. Created for one use; the main window shows it modally.
#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "shell/AlmacenSolicitudes.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vintara {

class TCampoFiltro;
class TFPrincipal;

class TUPanel : public QDialog {
    Q_OBJECT
public:
    explicit TUPanel(TFPrincipal& principal, QWidget* padre = nullptr);

    QTreeWidget* cuadro() const { return cuadro_; }
    QLabel* Ltotales() const { return totales_; }
    TCampoFiltro* Filtro() const { return filtro_; }
    const TAlmacenSolicitudes& Almacen() const { return almacen_; }
    // Names in the order shown.
    std::vector<std::string> NombresMostrados() const;
    bool Seleccionar(const std::string& nombre);
    std::string Seleccionado() const;
    int ColumnaOrden() const { return columnaOrden_; }
    bool Ascendente() const { return ascendente_; }

public slots:
    void Refrescar();
    void Ordenar(int columna);
    void Nova();
    void Obrir();
    void Eliminar();
    void Duplicar();
    void Renombrar();
    void Importar();
    void Exportar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Poblar();
    void Mensaje(std::string_view texto);
    // Whether the document's name, project code or state holds the folded filter text.
    bool CoincideFiltro(const EntradaSolicitud& e, const std::string& filtro);

    TFPrincipal& principal_;
    TAlmacenSolicitudes almacen_;
    std::vector<EntradaSolicitud> entradas_;
    QTreeWidget* cuadro_;
    QLabel* totales_;
    TCampoFiltro* filtro_;
    struct TResumen {
        bool leido = false;
        std::filesystem::file_time_type modificacion;
        std::string codigo, estado;
    };
    std::map<std::string, TResumen> resumenes_;
    int columnaOrden_ = -1; // -1: by name, as listed, until the user sorts
    bool ascendente_ = true;
};

} // namespace vintara
