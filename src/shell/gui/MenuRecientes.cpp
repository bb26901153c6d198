/*
 * Fills a submenu from the recents file each time it is about to show, and adds names to that
 * file. Both sides build a TDocumentosRecientes over the same path for each use, so the menu reads
 * the list afresh.
 */
#include "shell/gui/MenuRecientes.h"

#include <QAction>
#include <QMenu>

#include "shell/AlmacenSolicitudes.h"
#include "shell/DocumentosRecientes.h"
#include "shell/gui/AbrirDocumentoArgumento.h"
#include "shell/gui/TFPrincipal.h"

namespace vintara {

namespace {

std::filesystem::path FicheroRecientes(TFPrincipal& p) {
    return p.Espacio().Fichero("recents.txt");
}

} // namespace

void CompletarMenuRecientes(TFPrincipal& principal, QMenu* fitxer) {
    QMenu* menu = fitxer->addMenu(QStringLiteral("Documents &recents"));
    menu->setObjectName(QStringLiteral("MenuRecents"));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&principal, menu] {
        menu->clear();
        const TAlmacenSolicitudes almacen(principal.RutaSolicitudes());
        int n = 0;
        const TDocumentosRecientes recientes(FicheroRecientes(principal));
        for (const std::string& nombre : recientes.Lista()) {
            // The file is the workspace's own; a name that is not a plain name is no entry.
            if (nombre.find_first_of("/\\") != std::string::npos || nombre.front() == '.')
                continue;
            const auto fichero = almacen.Fichero(nombre);
            std::error_code ec;
            // The error_code overload does not throw: a file that cannot be examined is left out
            // like a missing one.
            if (!std::filesystem::is_regular_file(fichero, ec))
                continue; // deleted or renamed since
            // Numbers only the entries shown: if the second of three files is gone, the third
            // becomes "&2".
            ++n;
            QAction* a =
                menu->addAction(QStringLiteral("&%1 ").arg(n) + QString::fromStdString(nombre));
            // The path is captured by value, since the store and the list end with this function.
            QObject::connect(a, &QAction::triggered, &principal, [&principal, fichero] {
                AbrirDocumentoArgumento(principal, fichero);
            });
        }
        // A disabled entry tells the user the list is empty.
        if (n == 0)
            menu->addAction(QStringLiteral("(cap)"))->setEnabled(false);
    });
}

void AnotarReciente(TFPrincipal& principal, const std::string& nombre) {
    TDocumentosRecientes(FicheroRecientes(principal)).Anadir(nombre);
}

} // namespace vintara
