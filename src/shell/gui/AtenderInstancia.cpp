#include "shell/gui/AtenderInstancia.h"

#include <QApplication>
#include <QTimer>

#include "shell/TextosPanel.h"
#include "shell/gui/AbrirDocumentoArgumento.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TUPanel.h"

namespace vintara {

namespace {

// How often a document waiting behind a question looks again.
constexpr int kReintentoMs = 250;

void TraerPrincipal(QWidget& w) {
    if (w.isMinimized())
        w.showMaximized();
    w.raise();
    w.activateWindow();
}

} // namespace

TAtenderInstancia::TAtenderInstancia(TFPrincipal& principal)
    : QObject(&principal), principal_(principal) {}

void TAtenderInstancia::Atender(const std::optional<std::filesystem::path>& documento) {
    TraerPrincipal(principal_);
    if (QWidget* m = QApplication::activeModalWidget()) {
        m->raise();
        m->activateWindow();
    }
    if (!documento)
        return;
    pendientes_.push_back(*documento);
    AbrirPendientes();
}

void TAtenderInstancia::AbrirPendientes() {
    if (QWidget* m = QApplication::activeModalWidget()) {
        // The panel is only a way to choose a document: one has been chosen elsewhere.
        if (auto* panel = qobject_cast<TUPanel*>(m))
            panel->reject();
        if (!esperando_) {
            esperando_ = true;
            QTimer::singleShot(kReintentoMs, this, [this] {
                esperando_ = false;
                AbrirPendientes();
            });
        }
        return;
    }
    if (abriendo_)
        return; // the loop below, waiting in one of its questions, takes it next
    abriendo_ = true;
    while (!pendientes_.empty()) {
        const std::filesystem::path f = pendientes_.front();
        pendientes_.pop_front();
        try {
            AbrirDocumentoArgumento(principal_, f);
        } catch (const std::exception&) {
            Avisos::Actual().Informar(&principal_, TextosPanel::ErrorAbrir);
        }
        TraerPrincipal(principal_);
    }
    abriendo_ = false;
}

} // namespace vintara
