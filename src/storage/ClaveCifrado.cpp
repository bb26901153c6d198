/*
 * Reads the environment at each call; a variable set but empty counts as unset.
 */
#include "storage/ClaveCifrado.h"

#include <cstdlib>

namespace vintara {

std::string ClaveCifrado() {
    if (const char* v = std::getenv("VINTARA_CLAVE_CIFRADO"); v != nullptr && *v != '\0')
        return v;
    return VINTARA_CLAVE_CIFRADO_DEFECTO;
}

} // namespace vintara
