/*
 * Shows a code list as a single visible column and hands back the label picked. The constructor
 * fills a two-column table, hides the codes, selects the first row and connects the buttons and
 * double click to accept or reject, while eventFilter makes Enter do the same as Accepta.
 * TDibujoLista paints the cells and strips the blank that Resultado returns with the label.
 * ElegirDeLista wraps it all for a list file: it loads, runs the dialog and turns cancelling or an
 * empty result into nullopt.
 */
#include "expenses/gui/TFSelectorLista.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "form/gui/ControlesCampo.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/ColoresPaleta.h"

namespace vintara {
namespace {

constexpr int kMargen = 10;
constexpr int kAnchoAjuste = 400;
const QColor kCrema(255, 251, 240);

QFont FuenteLista(bool negrita) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    f.setBold(negrita);
    return f;
}

// Rows alternate cream and white, the selected one bold on the selection colour; the blank
// kept after each label is not drawn.
class TDibujoLista : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override {
        const bool elegida = opcion.state & QStyle::State_Selected;
        p->save();
        const QPalette& paleta = opcion.palette;
        // The selection colour wins over the stripes; otherwise rows 0, 2, 4 are cream and rows 1,
        // 3, 5 take the palette's base colour.
        p->fillRect(opcion.rect, elegida ? FondoSobre(QColorBGR(ColorEditPorDefecto), paleta)
                                 : indice.row() % 2 == 0 ? FondoSobre(kCrema, paleta)
                                                         : paleta.color(QPalette::Base));
        QString texto = indice.data().toString();
        // Only the one blank the constructor appends is removed, so a label with blanks of its own
        // keeps them.
        if (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        p->setFont(FuenteLista(elegida));
        p->setPen(paleta.color(QPalette::Text));
        p->drawText(opcion.rect.adjusted(kMargen, 0, -2, 0),
                    Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, texto);
        p->restore();
    }
};

} // namespace

TFSelectorLista::TFSelectorLista(const QString& titulo, const QString& columna,
                                 const std::vector<TElementoLista>& elementos, bool ajustarFilas,
                                 QWidget* padre)
    : QDialog(padre) {
    setObjectName(QStringLiteral("FSelectorLista"));
    setWindowTitle(titulo);
    lista_ = new QTableWidget(static_cast<int>(elementos.size()), 2, this);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setHorizontalHeaderLabels({columna, QString()});
    lista_->setColumnHidden(1, true);
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setDefaultSectionSize(18);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setShowGrid(false);
    // A view does not own its delegate, so the table is given as parent to delete it.
    lista_->setItemDelegate(new TDibujoLista(lista_));
    lista_->setFont(FuenteLista(false));
    QHeaderView* cabecera = lista_->horizontalHeader();
    cabecera->setFont(FuenteLista(true));
    cabecera->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cabecera->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: palette(button);"
                       " padding-left: %1px; font-weight: bold; }")
            .arg(kMargen));
    // With wrapping the column is 400 + 10 + 4 = 414 pixels: paint takes 10 on the left and 2 on
    // the right, which leaves 402, enough for the 400 at which heights are measured.
    const int ancho = ajustarFilas ? kAnchoAjuste + kMargen + 4 : 142;
    lista_->setColumnWidth(0, ancho);
    // Measured in bold because the selected row is painted bold; with the regular font a wrapped
    // label could need more height once selected.
    const QFontMetrics fm(FuenteLista(true));
    for (int i = 0; i < static_cast<int>(elementos.size()); ++i) {
        const auto& e = elementos[static_cast<std::size_t>(i)];
        lista_->setItem(i, 0, new QTableWidgetItem(QTexto(e.etiqueta + " ")));
        lista_->setItem(i, 1, new QTableWidgetItem(QTexto(e.codigo + " ")));
        if (ajustarFilas) {
            const QRect r = fm.boundingRect(QRect(0, 0, kAnchoAjuste, 10000), Qt::TextWordWrap,
                                            QTexto(e.etiqueta));
            // A one-line label keeps the 18 pixels of the default row; a taller one gets its
            // wrapped height plus 2.
            lista_->setRowHeight(i, std::max(18, r.height() + 2));
        }
    }
    // Starts with a current row, so accepting at once returns the first label; an empty list stays
    // without one and Resultado gives an empty string.
    if (!elementos.empty()) {
        lista_->selectRow(0);
        lista_->setCurrentCell(0, 0);
    }
    // A short list (the months) shows whole, without scrolling.
    if (!ajustarFilas && elementos.size() <= 14)
        lista_->setMinimumHeight(lista_->horizontalHeader()->sizeHint().height() +
                                 18 * static_cast<int>(elementos.size()) +
                                 2 * lista_->frameWidth() + 2);
    lista_->installEventFilter(this);
    lista_->viewport()->installEventFilter(this);
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("&Accepta"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("BtnAcceptar"));
    botones->addButton(QStringLiteral("&Cancel·la"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("BtnCancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lista_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lista_);
    l->addWidget(botones);
    lista_->setFocus(Qt::OtherFocusReason);
    resize(ancho + 40, ajustarFilas ? 320 : 200);
    PrepararAccesibilidad(this);
}

bool TFSelectorLista::eventFilter(QObject* o, QEvent* e) {
    // Enter in the list accepts the selected row.
    if (o == lista_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Returning true afterwards consumes the key, so it does not go on to the table or the
            // dialog's default button.
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

std::string TFSelectorLista::Resultado() const {
    const int r = lista_->currentRow();
    // currentRow is -1 when the table has no current cell.
    const QTableWidgetItem* item = r >= 0 ? lista_->item(r, 0) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

std::optional<std::string> ElegirDeLista(QWidget* padre, const QString& titulo,
                                         const std::filesystem::path& fichero) {
    TFSelectorLista selector(titulo, titulo, CargarListaCodigos(fichero), false, padre);
    if (titulo == QStringLiteral("Anys")) {
        // The years list is short: a smaller window.
        selector.adjustSize();
        selector.resize(selector.width(), 131 + 50);
    }
    if (Avisos::Actual().Ejecutar(selector) != QDialog::Accepted)
        return std::nullopt;
    const std::string r = selector.Resultado();
    // Each cell ends in a blank, so even an empty label is not empty here; this is the case of no
    // current row.
    if (r.empty())
        return std::nullopt;
    return r;
}

} // namespace vintara
