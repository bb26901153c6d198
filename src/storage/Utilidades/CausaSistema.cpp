/*
 * Turns an errno value into a lower-case Catalan phrase: one switch gives the same words to codes
 * that mean the same to the user, and the error_code overload sends its number through that
 * switch.
 */
#include "storage/Utilidades/CausaSistema.h"

#include <cerrno>

namespace vintara {

std::string CausaErrorSistema(int codigo) {
    switch (codigo) {
    case ENOSPC:
        return "el disc és ple (no hi queda espai lliure)";
    case EDQUOT:
        return "s'ha esgotat la quota de disc de l'usuari";
    case EFBIG:
        return "el fitxer supera la mida màxima que admet el disc";
    case EACCES:
    case EPERM:
        return "no hi ha permís per escriure-hi";
    case EROFS:
        return "el disc és només de lectura";
    case ENOENT:
        return "la carpeta o el fitxer no existeix";
    case EISDIR:
        return "és una carpeta";
    case ENOTDIR:
        return "una part del camí no és una carpeta";
    case EEXIST:
        return "ja existeix un fitxer amb aquest nom";
    case ENAMETOOLONG:
        return "el nom del fitxer és massa llarg";
    case EIO:
        return "error d'entrada/sortida del disc";
    case EMFILE:
    case ENFILE:
        return "hi ha massa fitxers oberts";
    case EBUSY:
    case ETXTBSY:
        return "el fitxer està en ús";
    default:
        return "error del sistema " + std::to_string(codigo);
    }
}

// Only the number is used and the category is ignored, so ec must hold an errno value, as the
// generic category does and the system one does on POSIX.
std::string CausaErrorSistema(const std::error_code& ec) {
    return CausaErrorSistema(ec.value());
}

} // namespace vintara
