/*
 * Shows the participants table in a grid and runs the commands on the participant shown.
 * Participants count from 1 in the model while grid rows count from 0, so the code shifts by one
 * between them. Changes that are calculated rather than typed end with Rebasar, so that they do
 * not become undo steps, and moving to another participant ends with Limpiar, because the old
 * steps no longer apply. GuardarActual reports failure by throwing, which keeps Desa from going on
 * to write the document.
 */
#include "form/gui/RejillaParticipantes.h"

#include <algorithm>

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>

#include "form/TablasJustificacion.h"
#include "form/TextosVentana.h"
#include "form/ValidacionJustificacion.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/DetalleGastos.h"
#include "form/gui/OrdenesDocumento.h"
#include "form/gui/PaginasVentana.h"
#include "form/gui/PuenteDeshacer.h"
#include "form/gui/SolicitudVentana.h"
#include "form/gui/TFErrores.h"
#include "form/gui/VolcarTabla.h"
#include "model/IdiomaMensajes.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/ColoresPaleta.h"
#include "shell/gui/TFPrincipal.h"

namespace vintara {

TRejillaParticipantes::TRejillaParticipantes(QWidget* ventana, TSolicitudVentana& solicitud,
                                             TPaginasVentana& paginas, TDetalleGastos& detalle,
                                             TOrdenesDocumento& ordenes, TPuenteDeshacer& deshacer)
    : ventana_(ventana), s_(solicitud), paginas_(paginas), detalle_(detalle), ordenes_(ordenes),
      deshacer_(deshacer),
      grid_(qobject_cast<QTableWidget*>(paginas.Control(QStringLiteral("grid_participants")))) {
    // Grid row 2 is participant 3. A click on the participant already shown is ignored, except on
    // the first row, which goes on to Seleccionar even when participant 1 is current.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (s_.j && (r + 1 != s_.j->ParticipanteActual() || r == 0))
            Seleccionar(r + 1);
    });
    connect(paginas.AccionDesa(), &QAction::triggered, this,
            [this] { ComandoSeguro(ventana_, s_.Raiz(), [&] { Desa(); }); });
    connect(paginas.AccionValida(), &QAction::triggered, this, [this] {
        ComandoSeguro(ventana_, s_.Raiz(), [&] {
            // A field whose exit check refuses its value stops the validation here, before the
            // error list is emptied.
            if (paginas_.SalirDelCampo())
                ValidarActual();
        });
    });
    connect(&detalle, &TDetalleGastos::GastoCambiado, this, &TRejillaParticipantes::AlCambiarGasto);
}

void TRejillaParticipantes::Volcar() {
    if (!s_.j || !grid_)
        return;
    const TTabla& t = s_.j->Participantes();
    VolcarTabla(grid_, t);
    grid_->horizontalHeader()->setStretchLastSection(false);
    const int actual = s_.j->ParticipanteActual();
    for (int r = 1; r < t.NumFilas(); ++r) {
        for (int c = 0; c < t.NumColumnas(); ++c) {
            QTableWidgetItem* item = grid_->item(r - 1, c);
            if (!item)
                continue;
            if (c == cpaEstado)
                item->setTextAlignment(Qt::AlignCenter);
            if (c == cpaCoste)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == actual) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setBackground(FondoSobre(QColorBGR(16507878), grid_->palette()));
            }
        }
    }
    // The bold row of the participant shown needs its own width.
    for (int c = 0; c < t.NumColumnas(); ++c) {
        if (grid_->isColumnHidden(c))
            continue;
        // Fitting to the contents could also narrow a column, so the larger width wins: 120 before
        // and 95 fitted stays 120, while 140 fitted becomes 140.
        const int ancho = grid_->columnWidth(c);
        grid_->resizeColumnToContents(c);
        grid_->setColumnWidth(c, std::max(ancho, grid_->columnWidth(c)));
    }
    VolcarTotales();
}

// The totals that follow the participants' costs: theirs and the cover's.
void TRejillaParticipantes::VolcarTotales() {
    // Each name serves both as the control's and as the model field's; a control that is missing
    // or of another class is skipped. The model is not tested here, so callers must have checked
    // that it exists.
    for (const char* nombre : {"totalcostparti", "solimport", "solinvpre"})
        if (auto* e = qobject_cast<TPBEditEx*>(paginas_.Control(QString::fromLatin1(nombre))))
            e->PonerTexto(QTexto(s_.j->Campo(nombre)));
}

void TRejillaParticipantes::ComprobarTotalesPortada() {
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        if (!s_.j)
            return;
        s_.j->RecalcularTotalesPortada();
        VolcarTotales();
        // Rebasar comes after the recalculation so that the new totals become part of the base,
        // not of the user's next undo step.
        deshacer_.Rebasar();
    });
}

void TRejillaParticipantes::Desa() {
    if (!s_.j)
        return;
    if (s_.estado.bloqueado || s_.Estado() == EstadoPresentada ||
        s_.Estado() == EstadoPresentadaM) {
        Avisos::Actual().Informar(ventana_, std::string(TextoDocumentoBloqueado));
        return;
    }
    if (!paginas_.SalirDelCampo())
        return;
    GuardarActual();
    ordenes_.Guardar();
}

void TRejillaParticipantes::AlCambiarGasto() {
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        if (!s_.j)
            return;
        CambioEnGasto(*s_.j, s_.cargando);
        s_.j->CostePresentado(s_.j->ParticipanteActual());
        Volcar();
        // What follows from a line (the participant's cost and state) is no page edit.
        deshacer_.Rebasar();
    });
}

// A fila outside 1 to NumParticipantes is ignored. Answering No to the question loads the new
// participant without storing the changes. Choosing the participant already shown loads it again
// but keeps the undo history.
void TRejillaParticipantes::Seleccionar(int fila) {
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        if (!s_.j || fila < 1 || fila > s_.j->NumParticipantes())
            return;
        const int actual = s_.j->ParticipanteActual();
        if (actual >= 1 && !s_.j->ParticipanteSinCambios(actual)) {
            const std::string pregunta = "Les dades de l'empresa participant \"" +
                                         s_.j->Participantes().Celda(actual, cpaCodigo) +
                                         "\" han canviat. ¿Desitja guardar els canvis?";
            if (Avisos::Actual().Mensaje(ventana_, QTexto(pregunta), IconoAviso::Informacion,
                                         BotonesAviso::SiNo) == RespuestaAviso::Si) {
                Estado e;
                detalle_.ConLineasNuevas([&] { e = s_.j->GuardarParticipant(actual, false); });
                if (!e)
                    Avisos::Actual().Informar(ventana_, e.error(), IconoAviso::Error);
                else
                    ordenes_.Guardar();
            }
        }
        detalle_.ConLineasNuevas([&] {
            // RegistrarPagina returns at once while this flag is set, so values filled in by the
            // load are not taken for edits.
            s_.cargando = true;
            s_.j->CargarParticipante(fila);
            s_.cargando = false;
        });
        // The steps recorded were made on the participant left (saved or dropped).
        if (fila != actual)
            deshacer_.Limpiar();
    });
    // If CargarParticipante throws, the reset inside the lambda is skipped; left true, the flag
    // would stop page edits from being recorded.
    s_.cargando = false;
}

void TRejillaParticipantes::ValidarActual() {
    TFErrores* lista = s_.ListaErrores();
    if (!s_.j || !lista || s_.j->ParticipanteActual() < 1)
        return;
    // The language is set before the list is emptied and filled, because Mostrar takes the hint on
    // the rows from it.
    lista->PonerIdioma(IdiomaMensajes());
    lista->Vaciar();
    ValidarParticipante(*s_.j, s_.estado, s_.j->ParticipanteActual(), lista->Lista());
    lista->Mostrar();
    s_.principal.MostrarListaErrores(lista->Entradas() > 0);
    s_.volcar();
}

void TRejillaParticipantes::GuardarActual() {
    if (!s_.j)
        return;
    const int actual = s_.j->ParticipanteActual();
    if (actual < 1)
        return;
    Estado e;
    detalle_.ConLineasNuevas([&] { e = s_.j->GuardarParticipant(actual); });
    if (!e)
        throw ErrorVintara(e.error());
}

} // namespace vintara
