#pragma once
// The start-up sequence: title, main window, the ordered start-up actions that other parts
// contribute, then the main window shown maximised. A part that is absent contributes none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/EspacioTrabajo.h"

namespace vintara {

class TFPrincipal;

// Fixed order of the contributed actions, whatever the order of registration.
enum class OrdenArranque {
    ListaErrores = 10,     // created, shown once and hidden
    ComprobacionJava = 20, // looks for the Java runtime
    VentanasUnicas = 30,   // single-instance windows, created hidden
};

class TArranque {
public:
    using Accion = std::function<void(TFPrincipal&)>;
    void Registrar(OrdenArranque orden, std::string nombre, Accion accion);
    // Runs the actions in order; records their names.
    void Ejecutar(TFPrincipal& principal);
    const std::vector<std::string>& Ejecutadas() const { return ejecutadas_; }

    // Steps 1 to 4: application title, main window, actions, shown maximised (when asked).
    // `listo`, when given, runs once the main window exists and before the actions: it waits
    // for what the workspace needs before any action uses it (work that went on meanwhile on
    // another thread) and answers false when the start-up cannot go on (nullptr returned).
    std::unique_ptr<TFPrincipal> Arrancar(const EspacioTrabajo& espacio, bool mostrar = true,
                                          const std::function<bool()>& listo = {});

private:
    struct Entrada {
        OrdenArranque orden;
        std::string nombre;
        Accion accion;
    };
    std::vector<Entrada> acciones_;
    std::vector<std::string> ejecutadas_;
};

} // namespace vintara
