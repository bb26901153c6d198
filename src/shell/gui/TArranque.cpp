/*
 * Parts register named actions beforehand; the start-up then builds the main window, lets the
 * optional check stop it, runs the actions by their order value and finally shows the window.
 * Registration must be complete before the run, which works on a copy of the list.
 */
#include "shell/gui/TArranque.h"

#include <QApplication>
#include <algorithm>

#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {

void TArranque::Registrar(OrdenArranque orden, std::string nombre, Accion accion) {
    acciones_.push_back({orden, std::move(nombre), std::move(accion)});
}

void TArranque::Ejecutar(TFPrincipal& principal) {
    std::vector<Entrada> orden = acciones_;
    // The stable sort keeps actions with equal order values in their order of registration.
    std::stable_sort(orden.begin(), orden.end(),
                     [](const Entrada& a, const Entrada& b) { return a.orden < b.orden; });
    for (const Entrada& e : orden) {
        e.accion(principal);
        // Recorded after the call, so an action that throws leaves no name and ends the sequence.
        ejecutadas_.push_back(e.nombre);
    }
}

std::unique_ptr<TFPrincipal> TArranque::Arrancar(const EspacioTrabajo& espacio, bool mostrar,
                                                 const std::function<bool()>& listo) {
    QApplication::setApplicationName(QTexto(IdentidadAplicacion::TituloAplicacion));
    QApplication::setApplicationDisplayName(QTexto(IdentidadAplicacion::TituloAplicacion));
    auto principal = std::make_unique<TFPrincipal>(espacio);
    // Returning here destroys the window just built, before any action has seen it.
    if (listo && !listo())
        return nullptr;
    Ejecutar(*principal);
    if (mostrar) {
        principal->showMaximized();
        principal->activateWindow(); // without a window manager nothing else activates it
    }
    return principal;
}

} // namespace vintara
