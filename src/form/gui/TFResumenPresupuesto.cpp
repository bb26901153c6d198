/*
 * Shows approved against presented cost in a table: a block of rows per participant and a project
 * total at the end. A change notice enters through Programar, which starts a timer while the
 * window is visible and otherwise leaves a mark for showEvent; both routes end in Actualizar,
 * which recomputes resumen_ from the model and has Volcar rebuild the rows. Printing refreshes
 * first and then renders resumen_, not the table. Rows of budget lines carry their position, so
 * activating one can lead back to the document.
 */
#include "form/gui/TFResumenPresupuesto.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "form/gui/DelegadoBarraPresupuesto.h"
#include "form/gui/SolicitudVentana.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/IconosEstandar.h"
#include "shell/gui/VistaImpresion.h"

namespace vintara {
namespace {

// Used as column indexes: the order must match ColumnasResumen, which supplies the headings and
// the column count. colEstado has to stay last, since FilaTexto takes colEstado + 1 as the full
// width.
enum Columna { colPartida, colAprobado, colPresentado, colDiferencia, colBarra, colEstado };

QTableWidgetItem* Item(const QString& texto, bool numero = false, bool negrita = false) {
    auto* item = new QTableWidgetItem(texto);
    if (numero)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (negrita) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

// The bar's cell: its text is what a screen reader says and what the bar writes over itself.
QTableWidgetItem* ItemBarra(const TCifrasPresupuesto& c) {
    const auto porcentaje = c.Porcentaje();
    const bool encima = c.Situacion() == SituacionPresupuesto::PerSobre;
    auto* item = Item(QTexto(TextoEjecucion(c)));
    if (porcentaje || encima) {
        // Presented on a line approved at 0,00: over it entirely.
        item->setData(RolPorcentaje, porcentaje ? *porcentaje : 100);
        item->setData(RolPorEncima, encima);
    }
    // Set only for a real percentage. With the substituted 100 there is no approved amount to be a
    // percentage of, so the cell's own text is left to speak for it.
    if (porcentaje)
        item->setData(Qt::AccessibleTextRole, QStringLiteral("%1 % de l'aprovat").arg(*porcentaje));
    return item;
}

QTableWidgetItem* ItemEstado(SituacionPresupuesto s, bool negrita) {
    auto* item = Item(QTexto(TextoSituacion(s)), false, negrita);
    if (s == SituacionPresupuesto::PerSobre)
        item->setIcon(IconoEstandar(QStyle::SP_MessageBoxWarning));
    else if (s == SituacionPresupuesto::Ilegible)
        item->setIcon(IconoEstandar(QStyle::SP_MessageBoxCritical));
    return item;
}

// Where a line's row leads: its participant's row in the grid and its place in the budget.
constexpr int RolDestino = Qt::UserRole + 10;

// Returns the new row's index so that Volcar can attach a destination to a budget line; for totals
// the result is ignored and the row leads nowhere. The total flag makes every cell bold except the
// bar's.
int Fila(QTableWidget* t, const QString& titulo, const TCifrasPresupuesto& c, bool total) {
    const int r = t->rowCount();
    t->insertRow(r);
    t->setItem(r, colPartida, Item(titulo, false, total));
    t->setItem(r, colAprobado, Item(QTexto(TextoCentimos(c.aprobado)), true, total));
    t->setItem(r, colPresentado, Item(QTexto(TextoCentimos(c.presentado)), true, total));
    t->setItem(r, colDiferencia, Item(QTexto(TextoCentimos(c.Diferencia())), true, total));
    t->setItem(r, colBarra, ItemBarra(c));
    t->setItem(r, colEstado, ItemEstado(c.Situacion(), total));
    return r;
}

// A row of one text across the table (a participant's heading, or why it has no lines).
void FilaTexto(QTableWidget* t, const QString& texto, bool negrita) {
    const int r = t->rowCount();
    t->insertRow(r);
    t->setItem(r, colPartida, Item(texto, false, negrita));
    t->setSpan(r, colPartida, 1, colEstado + 1);
}

} // namespace

// No figures are computed here: pendiente_ starts as true, so the first showEvent fills the table.
// The solicitud is held by reference and read again at each refresh.
TFResumenPresupuesto::TFResumenPresupuesto(QWidget* ventana, TSolicitudVentana& solicitud)
    : QWidget(ventana, Qt::Window), s_(solicitud) {
    setObjectName(QStringLiteral("FResumPressupost"));
    setWindowTitle(QTexto(std::string(TituloResumen) + ": " + s_.nombre));
    auto* l = new QVBoxLayout(this);

    tabla_ = new QTableWidget(0, static_cast<int>(ColumnasResumen.size()), this);
    tabla_->setObjectName(QStringLiteral("TaulaResum"));
    QStringList titulos;
    for (std::string_view c : ColumnasResumen)
        titulos << QTexto(c);
    tabla_->setHorizontalHeaderLabels(titulos);
    tabla_->verticalHeader()->hide();
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setItemDelegateForColumn(colBarra, new TDelegadoBarraPresupuesto(tabla_));
    QHeaderView* cabecera = tabla_->horizontalHeader();
    cabecera->setSectionResizeMode(colPartida, QHeaderView::Stretch);
    for (int c : {colAprobado, colPresentado, colDiferencia, colEstado})
        cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // Sizing to contents would make the bar as wide as its text, so it gets a fixed width and
    // colPartida absorbs the remaining space.
    cabecera->setSectionResizeMode(colBarra, QHeaderView::Fixed);
    cabecera->resizeSection(colBarra, 160);
    tabla_->setAccessibleName(QTexto(TituloResumen));
    tabla_->setAccessibleDescription(
        QStringLiteral("Cost aprovat i cost presentat de cada partida, per empresa participant"));
    l->addWidget(tabla_);

    auto* botones = new QDialogButtonBox(this);
    imprimir_ = botones->addButton(QStringLiteral("&Imprimir..."), QDialogButtonBox::ActionRole);
    imprimir_->setObjectName(QStringLiteral("ImprimirResum"));
    imprimir_->setIcon(IconoPropio("imprimeix"));
    imprimir_->setAccessibleName(QStringLiteral("Imprimir el resum del pressupost"));
    QPushButton* tanca = botones->addButton(QStringLiteral("&Tanca"), QDialogButtonBox::RejectRole);
    tanca->setObjectName(QStringLiteral("TancaResum"));
    tanca->setAccessibleName(QStringLiteral("Tanca el resum del pressupost"));
    connect(imprimir_, &QPushButton::clicked, this, &TFResumenPresupuesto::Imprimir);
    connect(tanca, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
    // A double click (or Enter) on a line takes the user to it in the document window.
    connect(tabla_, &QTableWidget::cellActivated, this, [this](int fila, int) {
        // The destination is stored only in the first column, so that cell is read whichever one
        // was activated. Headings, notices and totals have none; their invalid QVariant makes the
        // activation do nothing.
        const QTableWidgetItem* i = tabla_->item(fila, colPartida);
        const QVariant destino = i ? i->data(RolDestino) : QVariant();
        if (destino.isValid() && irALinea_)
            irALinea_(destino.toPoint().x(), destino.toPoint().y());
    });
    l->addWidget(botones);

    retraso_ = new QTimer(this);
    retraso_->setSingleShot(true);
    retraso_->setInterval(150);
    connect(retraso_, &QTimer::timeout, this, &TFResumenPresupuesto::Actualizar);
    resize(900, 620);
}

// Starting a running timer restarts its 150 ms, so changes at 0, 100 and 200 ms give one refresh
// at 350 ms. A hidden window is only marked, which spares recomputing figures nobody sees.
void TFResumenPresupuesto::Programar() {
    if (isVisible())
        retraso_->start();
    else
        pendiente_ = true;
}

void TFResumenPresupuesto::showEvent(QShowEvent* e) {
    if (!colocada_ && parentWidget()) {
        // First shown over the middle of the program's window; where the user puts it then.
        colocada_ = true;
        // The frame geometry is used on both sides because move() places a window by its frame's
        // corner, title bar included.
        QRect r = frameGeometry();
        r.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(e);
    if (pendiente_)
        Actualizar();
}

void TFResumenPresupuesto::Actualizar() {
    // A direct call, from showing or printing, makes a waiting refresh redundant, so both the
    // timer and the mark are cleared before the work starts.
    retraso_->stop();
    pendiente_ = false;
    setWindowTitle(QTexto(std::string(TituloResumen) + ": " + s_.nombre));
    try {
        // Without a model the result is empty and the table shows just the project total. If the
        // calculation throws, the assignment never happens, so resumen_ still agrees with the rows
        // on screen.
        resumen_ = s_.j ? ResumirPresupuesto(*s_.j) : TResumenPresupuesto{};
    } catch (const std::exception& e) {
        // The figures stay as they were shown; the next change tries again.
        Avisos::Actual().Informar(this, e.what(), IconoAviso::Error);
        return;
    }
    Volcar();
}

void TFResumenPresupuesto::Volcar() {
    // Emptying the table loses the current row, so its index is kept and restored at the end. It
    // is a position, not a line: row 7 stays row 7 whatever it now holds, and nothing is selected
    // if fewer rows remain.
    const int fila = tabla_->currentRow();
    tabla_->setUpdatesEnabled(false);
    // Spans belong to the view's row positions, not to the items; one left behind could cover the
    // figures of a line that lands on that row.
    tabla_->clearSpans();
    tabla_->setRowCount(0);
    int participante = 0;
    for (const auto& p : resumen_.participantes) {
        // Counted for participants without lines too, or later destinations would point at the
        // wrong grid row.
        ++participante; // its row in the participants grid, from 1
        FilaTexto(tabla_, QTexto(p.codigo + " " + p.nombre), true);
        // Legibility is tested first, so unreadable data is not reported as a participant without
        // lines.
        if (!p.legible)
            FilaTexto(tabla_, QTexto(TextoDatosIlegibles), false);
        else if (p.lineas.empty())
            FilaTexto(tabla_, QTexto(TextoSinLineas), false);
        for (std::size_t i = 0; i < p.lineas.size(); ++i) {
            const auto& l = p.lineas[i];
            const int r = Fila(tabla_, QTexto(l.categoria + " / " + l.concepte), l.cifras, false);
            // The QPoint is just a pair of integers: the fourth line of the second participant is
            // stored as (2, 3).
            tabla_->item(r, colPartida)
                ->setData(RolDestino, QPoint(participante, static_cast<int>(i)));
        }
        Fila(tabla_, QTexto(TextoTotalParticipante), p.total, true);
    }
    Fila(tabla_, QTexto(TextoTotalProyecto), resumen_.total, true);
    if (fila >= 0 && fila < tabla_->rowCount())
        tabla_->setCurrentCell(fila, colPartida);
    tabla_->setUpdatesEnabled(true);
}

void TFResumenPresupuesto::Imprimir() {
    try {
        // Brings in changes still waiting on the timer. Actualizar reports its own calculation
        // errors, so the catch below serves the project code, the HTML and the preview.
        Actualizar();
        const std::string proyecto = s_.j ? s_.j->Campo("xmlCodiproj") : std::string();
        ImprimirHtmlConVista(this, HtmlResumenPresupuesto(resumen_, proyecto),
                             QStringLiteral("VistaResumPressupost"),
                             QTexto("Imprimir " + std::string(TituloResumen)),
                             QStringLiteral("resum_pressupost"));
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(this, e.what(), IconoAviso::Error);
    }
}

} // namespace vintara
