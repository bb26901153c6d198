#pragma once
// The justification a window has open, shared by the parts of the window: the model and its
// window state, and the flags by which the parts tell one another what is going on.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "form/EstadoVentana.h"
#include "form/Justificacion.h"

namespace vintara {

class TFErrores;
class TFPrincipal;

struct TSolicitudVentana {
    explicit TSolicitudVentana(TFPrincipal& p) : principal(p) {}

    TFPrincipal& principal;
    std::string nombre;
    std::optional<TJustificacion> j;
    TEstadoVentana estado;
    bool telematico = false;
    // The controls are being filled from the model: what they signal meanwhile is no edit.
    bool volcando = false;
    // A document or participant is being read (or checked): no questions, no undo steps.
    bool cargando = false;
    bool rechazo = false; // an exit check refused the field being left
    // The model and window state into every control of the window (the window sets it).
    std::function<void()> volcar;

    std::filesystem::path Raiz() const; // the workspace
    std::filesystem::path Fichero() const;
    // "", "Presentada" or "PresentadaM".
    std::string Estado() const;
    TFErrores* ListaErrores() const;
};

} // namespace vintara
