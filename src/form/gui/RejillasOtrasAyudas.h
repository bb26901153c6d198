#pragma once
// The two other-aids tables of the pages (mem2_5, the project's, and mem2_5_part, the
// participant's): their command bar, the aid dialog and the removal, and what they show.
#include <QObject>
#include <string>
#include <vector>

class QGridLayout;
class QTableWidget;
class QWidget;

namespace vintara {

class TAyudaCampos;
class TPuenteDeshacer;
struct TSolicitudVentana;

class TRejillasOtrasAyudas : public QObject {
public:
    // "Afegir", "Eliminar" and "Editar" of a table.
    enum class Comando { Afegir, Eliminar, Editar };

    TRejillasOtrasAyudas(QWidget* ventana, TSolicitudVentana& solicitud, TPuenteDeshacer& deshacer,
                         TAyudaCampos& ayuda);

    // The table of the field `nombre` takes its commands; their bar goes into the page's
    // grid at row `fila`, which moves on past it.
    void Construir(const std::string& nombre, QTableWidget* t, QGridLayout* rejilla, int& fila,
                   QWidget* padre);
    void Ejecutar(const std::string& grid, Comando comando);
    QTableWidget* Tabla(bool proyecto) const { return proyecto ? proyecto_ : participante_; }
    void Volcar();

private:
    QWidget* ventana_;
    TSolicitudVentana& s_;
    TPuenteDeshacer& deshacer_;
    TAyudaCampos& ayuda_;
    QTableWidget* proyecto_ = nullptr;
    QTableWidget* participante_ = nullptr;
    std::vector<QWidget*> barras_;
};

} // namespace vintara
