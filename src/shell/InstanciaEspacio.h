#pragma once
// One desktop instance per workspace: the holder of this lock takes the documents of later
// starts. When it cannot be reached, a second one is allowed (each document is still locked by
// the window that has it open) but the user is told, since two instances on one workspace are
// usually a mistake.
#include <optional>
#include <string>
#include <string_view>

#include "storage/BloqueoFichero.h"

namespace vintara {

class EspacioTrabajo;

struct TInstanciaEspacio {
    std::optional<TBloqueo> bloqueo; // held for the life of the instance when it was free
    std::string aviso;               // the warning to show when another instance holds it
};

TInstanciaEspacio RegistrarInstancia(const EspacioTrabajo& espacio);

// Put before the warning when the instance holding the workspace did not take the document.
inline constexpr std::string_view kInstanciaNoRespon =
    "La instància de Vintara que fa servir aquesta carpeta de treball no ha respost a temps; "
    "aquesta s'obre a part.";

} // namespace vintara
