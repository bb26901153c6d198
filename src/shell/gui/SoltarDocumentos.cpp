/*
 * An event filter on the main window answers drags and drops, and one function decides what counts
 * as acceptable both while hovering and on the drop, so the cursor shown beforehand agrees with
 * the outcome. Accepted paths are handed to a zero-delay timer, and each document is opened from
 * the event loop once the drop event has been answered. The filter object is a child of the window
 * it watches, so its reference stays valid for as long as it is installed.
 */
#include "shell/gui/SoltarDocumentos.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "shell/TextosPanel.h"
#include "shell/gui/AbrirDocumentoArgumento.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {

std::vector<std::filesystem::path> DocumentosArrastrados(const QMimeData* datos) {
    std::vector<std::filesystem::path> r;
    if (!datos || !datos->hasUrls())
        return r;
    const QString extension = QString::fromLatin1(IdentidadAplicacion::ExtensionDocumento.data(),
                                                  IdentidadAplicacion::ExtensionDocumento.size());
    for (const QUrl& u : datos->urls()) {
        // One unsuitable entry discards the whole drag: two documents and a picture give an empty
        // list, not two paths. The extension is compared without regard to case.
        if (!u.isLocalFile() || !u.toLocalFile().endsWith(extension, Qt::CaseInsensitive))
            return {};
        r.emplace_back(u.toLocalFile().toStdString());
    }
    return r;
}

void AbrirDocumentosSoltados(TFPrincipal& principal, std::vector<std::filesystem::path> ficheros) {
    // The window is the timer's context, so nothing runs if it is destroyed first. The lambda owns
    // the list because the caller's copy is gone by then.
    QTimer::singleShot(0, &principal, [&principal, ficheros = std::move(ficheros)] {
        for (const auto& f : ficheros) {
            // Caught per file, so a document that fails to open does not keep the following ones
            // from being tried.
            try {
                AbrirDocumentoArgumento(principal, f);
            } catch (const std::exception&) {
                Avisos::Actual().Informar(&principal, TextosPanel::ErrorAbrir);
            }
        }
    });
}

TSoltarDocumentos::TSoltarDocumentos(TFPrincipal& principal)
    : QObject(&principal), principal_(principal) {
    principal.setAcceptDrops(true);
    principal.installEventFilter(this);
}

bool TSoltarDocumentos::eventFilter(QObject* o, QEvent* e) {
    if (o != &principal_)
        return false;
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
        auto* d = static_cast<QDropEvent*>(e);
        if (!DocumentosArrastrados(d->mimeData()).empty())
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    if (e->type() == QEvent::Drop) {
        auto* d = static_cast<QDropEvent*>(e);
        const auto ficheros = DocumentosArrastrados(d->mimeData());
        // Still answered with true, which keeps the window's own drop handling from seeing the
        // event.
        if (ficheros.empty())
            return true;
        d->acceptProposedAction();
        AbrirDocumentosSoltados(principal_, ficheros);
        return true;
    }
    return false;
}

} // namespace vintara
