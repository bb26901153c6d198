#pragma once
// One desktop instance per workspace is the normal case: a second one is allowed (each
// document is still locked by the window that has it open) but the user is told, since two
// instances on one workspace are usually a mistake.
#include <optional>
#include <string>

#include "storage/BloqueoFichero.h"

namespace vintara {

class EspacioTrabajo;

struct TInstanciaEspacio {
    std::optional<TBloqueo> bloqueo; // held for the life of the instance when it was free
    std::string aviso;               // the warning to show when another instance holds it
};

TInstanciaEspacio RegistrarInstancia(const EspacioTrabajo& espacio);

} // namespace vintara
