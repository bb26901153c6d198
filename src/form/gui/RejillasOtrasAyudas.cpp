/*
 * Gives the project's and the participant's aid tables their buttons and carries out adding,
 * editing and removing rows. Construir remembers the widget of the table it is given; buttons and
 * double clicks then lead to Ejecutar with the table's name. Ejecutar picks the model table by
 * that name, changes it through a dialog or directly, then updates the totals, repaints the window
 * and records an undo step. Volcar fills both grids from the model and enables the command bars by
 * the window state.
 */
#include "form/gui/RejillasOtrasAyudas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

#include "form/OtrasAyudas.h"
#include "form/gui/AyudaCampos.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/PuenteDeshacer.h"
#include "form/gui/SolicitudVentana.h"
#include "form/gui/TFmem2_5.h"
#include "form/gui/VolcarTabla.h"
#include "shell/gui/Avisos.h"

namespace vintara {

TRejillasOtrasAyudas::TRejillasOtrasAyudas(QWidget* ventana, TSolicitudVentana& solicitud,
                                           TPuenteDeshacer& deshacer, TAyudaCampos& ayuda)
    : ventana_(ventana), s_(solicitud), deshacer_(deshacer), ayuda_(ayuda) {}

void TRejillasOtrasAyudas::Construir(const std::string& nombre, QTableWidget* t,
                                     QGridLayout* rejilla, int& fila, QWidget* padre) {
    (nombre == "mem2_5" ? proyecto_ : participante_) = t;
    // The table's commands; a double click edits.
    const QString qnombre = QTexto(nombre);
    auto* barra = new QWidget(padre);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, Comando> comandos[] = {
        {"Afegir", Comando::Afegir}, {"Eliminar", Comando::Eliminar}, {"Editar", Comando::Editar}};
    for (const auto& [texto, comando] : comandos) {
        auto* b = new QPushButton(QString::fromLatin1(texto), barra);
        // For the table mem2_5, "Afegir" gives the object name mem2_5_afegir.
        b->setObjectName(qnombre + "_" + QString::fromLatin1(texto).toLower());
        h->addWidget(b);
        // The name is copied into the lambda, because the reference parameter may be gone when the
        // click comes.
        connect(b, &QPushButton::clicked, this, [this, nombre, cmd = comando] {
            ComandoSeguro(ventana_, s_.Raiz(), [&] { Ejecutar(nombre, cmd); });
        });
    }
    h->addStretch(1);
    auto* ayuda = new QPushButton(QStringLiteral("AJUDA"), barra);
    ayuda->setObjectName(qnombre + "_ajuda");
    h->addWidget(ayuda);
    connect(ayuda, &QPushButton::clicked, this, [this] {
        ComandoSeguro(ventana_, s_.Raiz(), [&] { ayuda_.MostrarFichero("Ajuda34.rvf", 370, 420); });
    });
    rejilla->addWidget(barra, fila++, 0, 1, 2);
    barras_.push_back(barra);
    connect(t, &QTableWidget::cellDoubleClicked, this, [this, nombre] {
        ComandoSeguro(ventana_, s_.Raiz(), [&] { Ejecutar(nombre, Comando::Editar); });
    });
}

void TRejillasOtrasAyudas::Ejecutar(const std::string& grid, Comando comando) {
    // A double click on the table is not stopped by the disabled bars, so the state is checked
    // here too.
    if (!s_.j || !s_.estado.botonesHabilitados)
        return;
    const bool proyecto = grid == "mem2_5";
    TTabla& tabla = proyecto ? s_.j->AjutsProyecto() : s_.j->AjutsParticipante();
    QTableWidget* t = Tabla(proyecto);
    // currentRow() is -1 with no current cell, and then the first row is taken; otherwise grid row
    // 0 is table row 1, and 2 becomes 3.
    const int fila = t->currentRow() < 0 ? 1 : t->currentRow() + 1;
    const auto raiz = s_.Raiz();
    switch (comando) {
    case Comando::Afegir: {
        TFmem2_5 dialogo(TDialogoAyuda::Afegir(tabla), raiz, ventana_);
        Avisos::Actual().Ejecutar(dialogo);
        break;
    }
    case Comando::Editar: {
        auto d = TDialogoAyuda::Editar(tabla, fila);
        // With no dialog for that row nothing has changed, and leaving here skips the modified
        // mark and the undo step.
        if (!d)
            return;
        TFmem2_5 dialogo(std::move(*d), raiz, ventana_);
        Avisos::Actual().Ejecutar(dialogo);
        break;
    }
    case Comando::Eliminar:
        EliminarAyuda(tabla, fila);
        break;
    }
    AjustarAlturaFilasTodas(tabla);
    // The totals are updated before the window is repainted and the step recorded, so that both
    // work from the finished figures.
    s_.j->ActualizarTotalesAjuts();
    s_.j->MarcarModificada();
    s_.volcar();
    deshacer_.RegistrarPagina(QStringLiteral("Ajuts"));
}

void TRejillasOtrasAyudas::Volcar() {
    for (QWidget* b : barras_)
        b->setEnabled(s_.estado.botonesHabilitados);
    if (!s_.j)
        return;
    VolcarTabla(proyecto_, s_.j->AjutsProyecto());
    VolcarTabla(participante_, s_.j->AjutsParticipante());
}

} // namespace vintara
