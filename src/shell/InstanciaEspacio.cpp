/*
 * Tries to lock the workspace and returns either the lock or a warning with its holder; if the
 * attempt throws, both stay empty and the program starts without a warning.
 */
#include "shell/InstanciaEspacio.h"

#include "storage/EspacioTrabajo.h"

namespace vintara {

TInstanciaEspacio RegistrarInstancia(const EspacioTrabajo& espacio) {
    TInstanciaEspacio r;
    std::string titular;
    try {
        r.bloqueo = TBloqueo::Intentar(espacio.Fichero("vintara-instancia"), &titular);
    } catch (const std::exception&) {
        return r; // a read-only workspace: documents cannot be written either
    }
    // An empty optional without an exception means another holder, described by titular.
    if (!r.bloqueo)
        r.aviso = "Una altra instància de Vintara ja fa servir aquesta carpeta de treball (" +
                  espacio.Raiz().string() + "): " + titular +
                  ".\n\nPodeu continuar, però una sol·licitud oberta en una instància només es "
                  "podrà consultar des de l'altra.";
    return r;
}

} // namespace vintara
