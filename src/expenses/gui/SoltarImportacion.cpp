/*
 * Lets files be dropped on a list to import them. An event filter on the list, its viewport and
 * the box around it sorts what is dragged into documents to open, one importable file, or a
 * refusal whose reason is shown as a tooltip. The sorting is repeated on each enter, move and
 * drop, so the answer follows the current state; a drop then goes to the main window or to the
 * import callback.
 */
#include "expenses/gui/SoltarImportacion.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "shell/gui/SoltarDocumentos.h"
#include "shell/gui/TFPrincipal.h"

namespace vintara {

namespace {

// How long the reason of a refusal stays beside the pointer.
constexpr int kMotivoMs = 6000;

// Judges by the last extension alone, in any case: "Gener.XLSX" passes and "gener.csv.bak" does
// not. The content is not opened here, as this runs on every drag move.
bool Importable(const QString& fichero) {
    const QString ext = QFileInfo(fichero).suffix().toLower();
    return ext == QLatin1String("csv") || ext == QLatin1String("xlsx") ||
           ext == QLatin1String("ods");
}

} // namespace

TArrastre ClasificarArrastre(const QMimeData* datos) {
    TArrastre r;
    // Documents are looked for first, so whatever DocumentosArrastrados recognises never reaches
    // the single-file rule below.
    if (!DocumentosArrastrados(datos).empty()) {
        r.tipo = TipoArrastre::Documentos;
        return r;
    }
    // A null datos ends up as an empty list, and so as the first reason.
    const QList<QUrl> urls = datos && datos->hasUrls() ? datos->urls() : QList<QUrl>();
    if (urls.isEmpty()) {
        r.motivo = QStringLiteral("Aquí només s'hi pot deixar anar un fitxer CSV, XLSX o ODS.");
    } else if (urls.size() > 1) {
        r.motivo = QStringLiteral("Deixeu-hi anar un sol fitxer cada vegada.");
    } else if (!urls.first().isLocalFile()) {
        r.motivo = QStringLiteral("Només es poden importar fitxers d'aquest ordinador.");
    } else if (!Importable(urls.first().toLocalFile())) {
        r.motivo = QStringLiteral("«%1» no és un fitxer CSV, XLSX o ODS.")
                       .arg(QFileInfo(urls.first().toLocalFile()).fileName());
    } else {
        r.tipo = TipoArrastre::Importable;
        r.fichero = urls.first().toLocalFile().toStdString();
    }
    return r;
}

// Being a child of the list, the filter is destroyed with it and needs no other owner.
TSoltarImportacion::TSoltarImportacion(QAbstractScrollArea& tabla, std::function<QString()> bloqueo,
                                       std::function<void(const std::filesystem::path&)> importar)
    : QObject(&tabla), destinos_{&tabla, tabla.viewport()}, caja_(tabla.parentWidget()),
      bloqueo_(std::move(bloqueo)), importar_(std::move(importar)) {
    if (caja_)
        destinos_.push_back(caja_);
    // The list, its titles and the box around it: the pointer anywhere over it. A disabled
    // list (a presented document) is given no drag events at all, so it lets the box take them
    // and tell why.
    for (QWidget* w : destinos_) {
        w->setAcceptDrops(w == caja_ || w->isEnabled());
        w->installEventFilter(this);
    }
}

TArrastre TSoltarImportacion::Clasificar(const QMimeData* datos) const {
    TArrastre a = ClasificarArrastre(datos);
    // The block is asked about only for a file that could be imported; dragged documents can still
    // be opened while it holds. An empty text means no block.
    if (a.tipo == TipoArrastre::Importable)
        if (const QString b = bloqueo_(); !b.isEmpty()) {
            a.tipo = TipoArrastre::Rechazado;
            a.motivo = b;
        }
    return a;
}

bool TSoltarImportacion::eventFilter(QObject* o, QEvent* e) {
    if (std::find(destinos_.begin(), destinos_.end(), o) == destinos_.end())
        return false;
    switch (e->type()) {
    case QEvent::EnabledChange:
        // The list and its viewport follow their enabled state; the box is left out because it
        // must go on taking drags when the list is disabled.
        if (o != caja_)
            static_cast<QWidget*>(o)->setAcceptDrops(static_cast<QWidget*>(o)->isEnabled());
        // Passed on, so that the widget still handles its own change.
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(e);
        const TArrastre a = Clasificar(d->mimeData());
        if (a.tipo != TipoArrastre::Rechazado) {
            QToolTip::hideText();
            d->acceptProposedAction();
            return true;
        }
        d->setDropAction(Qt::IgnoreAction);
        d->ignore();
        auto* w = static_cast<QWidget*>(o);
        // Once per enter: shown again at every move it would follow the pointer and flicker.
        if (e->type() == QEvent::DragEnter || QToolTip::text() != a.motivo)
            QToolTip::showText(w->mapToGlobal(d->position().toPoint()), a.motivo, w, QRect(),
                               kMotivoMs);
        // Consumed even when refused; otherwise the widget's own drag handling would run and could
        // change the answer.
        return true;
    }
    case QEvent::DragLeave:
        QToolTip::hideText();
        return true;
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        QToolTip::hideText();
        const TArrastre a = Clasificar(d->mimeData());
        if (a.tipo == TipoArrastre::Rechazado) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        if (a.tipo == TipoArrastre::Documentos) {
            // When the window is not a TFPrincipal, the drop is still consumed but opens nothing.
            if (auto* principal = qobject_cast<TFPrincipal*>(static_cast<QWidget*>(o)->window()))
                AbrirDocumentosSoltados(*principal, DocumentosArrastrados(d->mimeData()));
            return true;
        }
        // After the drop returns: the file manager is not kept waiting on the wizard.
        QTimer::singleShot(0, this, [this, f = a.fichero] { importar_(f); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace vintara
