/*
 * Adds window cycling and a document list to a menu, and arranges the document windows in a grid.
 * Cycling, the list and TraerAlFrente all end in Activar, so a window is restored, activated and
 * focused the same way by each route. The list is rebuilt from the main window's documents when
 * the menu is about to show, while the cycling actions are enabled or disabled when the area
 * reports a change of active window.
 */
#include "shell/gui/MenuFinestra.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TVentanaDocumento.h"

namespace vintara {

namespace {

// The MDI frame around a document's widget, or null when its parent is not one; callers then skip
// the window.
QMdiSubWindow* Marco(TVentanaDocumento& v) {
    return qobject_cast<QMdiSubWindow*>(v.Widget()->parentWidget());
}

void Activar(QMdiArea* area, QMdiSubWindow* s) {
    if (s->isMinimized())
        s->showNormal();
    area->setActiveSubWindow(s);
    // Focus goes to the document's widget inside the frame, so the keyboard works there at once.
    s->widget()->setFocus(Qt::OtherFocusReason);
}

} // namespace

void CompletarMenuFinestra(TFPrincipal& principal, QMenu* menu) {
    QMdiArea* area = principal.Area();
    // activateNextSubWindow and activatePreviousSubWindow follow this order; creation order makes
    // them visit every window in turn.
    area->setActivationOrder(QMdiArea::CreationOrder);
    menu->addSeparator();
    auto crear = [&](const char* nombre, const char* texto, QKeySequence::StandardKey tecla) {
        auto* a = new QAction(QString::fromUtf8(texto), &principal);
        a->setObjectName(QString::fromLatin1(nombre));
        a->setShortcut(QKeySequence(tecla));
        menu->addAction(a);
        return a;
    };
    QAction* siguiente = crear("FinestraSeguent", "Finestra &següent", QKeySequence::NextChild);
    QAction* anterior =
        crear("FinestraAnterior", "Finestra &anterior", QKeySequence::PreviousChild);
    // The area's own Ctrl+Tab walks its activation history: with quick presses it only
    // ever swaps the last two. These walk every window.
    for (QAction* a : {siguiente, anterior})
        a->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(siguiente, &QAction::triggered, area, [area] {
        area->activateNextSubWindow();
        // The area has already changed the active window; Activar adds the restoring of a
        // minimised one and the focus.
        if (QMdiSubWindow* s = area->activeSubWindow())
            Activar(area, s);
    });
    QObject::connect(anterior, &QAction::triggered, area, [area] {
        area->activatePreviousSubWindow();
        if (QMdiSubWindow* s = area->activeSubWindow())
            Activar(area, s);
    });
    menu->addSeparator();
    auto* grupo = new QActionGroup(menu);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&principal, menu, grupo, area] {
        // Deleting an action also takes it out of the menu and the group. actions() returns a copy
        // of the list, so the loop is not disturbed.
        for (QAction* a : grupo->actions())
            delete a;
        const auto documentos = principal.VentanasDocumento();
        int n = 0;
        for (TVentanaDocumento* v : documentos) {
            QMdiSubWindow* s = Marco(*v);
            if (!s)
                continue;
            // Counts only windows with a frame, so the numbers shown have no gaps.
            ++n;
            // The first nine keep a mnemonic, as desktop programs number them.
            const QString numero = n < 10 ? QStringLiteral("&%1 ").arg(n) : QString();
            auto* a = new QAction(numero + QString::fromStdString(v->NombreDocumento()), grupo);
            a->setCheckable(true);
            a->setChecked(s == area->activeSubWindow());
            QObject::connect(a, &QAction::triggered, area, [area, s] { Activar(area, s); });
            menu->addAction(a);
        }
    });
    // Cycling needs two windows.
    auto estado = [&principal, siguiente, anterior] {
        const bool varias = principal.VentanasDocumento().size() > 1;
        siguiente->setEnabled(varias);
        anterior->setEnabled(varias);
    };
    QObject::connect(area, &QMdiArea::subWindowActivated, menu, estado);
    // Sets the initial state, as no activation signal may have come yet.
    estado();
}

void Mosaico(QMdiArea* area, bool horizontal) {
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (!s->isHidden() || s->isMinimized())
            ventanas << s;
    if (ventanas.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const int n = static_cast<int>(ventanas.size());
    // As many rows (or columns) as the windows' smallest size lets fit, then more columns
    // (or rows) beside them.
    int alto = 0, ancho = 0;
    for (QMdiSubWindow* s : ventanas) {
        alto = std::max(alto, s->minimumSizeHint().height());
        ancho = std::max(ancho, s->minimumSizeHint().width());
    }
    // How many cells fit along the main direction at the largest minimum size. The inner max
    // avoids dividing by zero and the outer one keeps at least one cell when the area is too
    // small.
    const int caben = horizontal ? std::max(1, r.height() / std::max(1, alto))
                                 : std::max(1, r.width() / std::max(1, ancho));
    const int porLinea = std::min(n, caben);
    // Rounded up. Five windows 250 high in an area of 900 by 600, tiled as rows: two fit, so there
    // are two rows and three columns.
    const int lineas = (n + porLinea - 1) / porLinea;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = ventanas[i];
        s->showNormal();
        // The first index runs along the main direction, the second counts full lines. In that
        // example, with a minimum width of 300 or less, window 4 gets 0 and 2: the top of the
        // third column, at x 600, 300 by 300.
        const int a = i % porLinea, b = i / porLinea;
        QRect celda;
        if (horizontal) {
            // A cell never goes below the largest minimum size, so the grid may outgrow the
            // viewport instead of overlapping.
            const int w = std::max(r.width() / lineas, ancho);
            const int h = std::max(r.height() / porLinea, alto);
            celda = QRect(b * w, a * h, w, h);
        } else {
            const int w = std::max(r.width() / porLinea, ancho);
            const int h = std::max(r.height() / lineas, alto);
            celda = QRect(a * w, b * h, w, h);
        }
        s->setGeometry(celda);
    }
}

void TraerAlFrente(TFPrincipal& principal, TVentanaDocumento& ventana) {
    if (QMdiSubWindow* s = Marco(ventana))
        Activar(principal.Area(), s);
}

} // namespace vintara
