#include "shell/gui/TArranque.h"

#include <QApplication>
#include <algorithm>

#include "shell/IdentidadAplicacion.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"

namespace vintara {

void TArranque::Registrar(OrdenArranque orden, std::string nombre, Accion accion) {
    acciones_.push_back({orden, std::move(nombre), std::move(accion)});
}

std::vector<TArranque::Entrada> TArranque::Ordenadas() const {
    std::vector<Entrada> orden = acciones_;
    std::stable_sort(orden.begin(), orden.end(),
                     [](const Entrada& a, const Entrada& b) { return a.orden < b.orden; });
    return orden;
}

void TArranque::Ejecutar(TFPrincipal& principal) {
    for (const Entrada& e : Ordenadas()) {
        e.accion(principal);
        ejecutadas_.push_back(e.nombre);
    }
}

std::unique_ptr<TFPrincipal> TArranque::Arrancar(const EspacioTrabajo& espacio, bool mostrar) {
    QApplication::setApplicationName(QTexto(IdentidadAplicacion::TituloAplicacion));
    QApplication::setApplicationDisplayName(QTexto(IdentidadAplicacion::TituloAplicacion));
    auto principal = std::make_unique<TFPrincipal>(espacio);
    if (!mostrar) {
        Ejecutar(*principal);
        return principal;
    }
    principal->showMaximized();
    principal->activateWindow(); // without a window manager nothing else activates it
    // The actions make hidden windows and read settings: the user sees the window first.
    // One piece of work each: a failing action is told and the others still run.
    for (Entrada& e : Ordenadas())
        principal->TrasPrimeraPintura([this, e = std::move(e), p = principal.get()] {
            e.accion(*p);
            ejecutadas_.push_back(e.nombre);
        });
    return principal;
}

} // namespace vintara
