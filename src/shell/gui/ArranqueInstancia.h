#pragma once
// The start-up's side of one instance per workspace: before anything else, a start on a
// workspace that a running instance holds hands its document over and ends; the instance
// that holds it listens for the later starts once its main window exists.
#include <filesystem>
#include <memory>
#include <optional>

#include "shell/InstanciaEspacio.h"

namespace vintara {

class EspacioTrabajo;
class TFPrincipal;
class TServidorInstancia;

struct TInicioInstancia {
    // The workspace's instance lock as taken (nothing: the workspace does not exist yet).
    std::optional<TInstanciaEspacio> instancia;
    // This start ends with this code: its request went to the running instance.
    std::optional<int> salir;
};

TInicioInstancia IniciarInstancia(const EspacioTrabajo& espacio,
                                  const std::optional<std::filesystem::path>& documento);

// Null when this start does not hold the workspace or cannot listen (said on the terminal).
std::unique_ptr<TServidorInstancia> EscucharInstancia(const EspacioTrabajo& espacio,
                                                      const TInstanciaEspacio& instancia,
                                                      TFPrincipal& principal);

} // namespace vintara
