#pragma once
#include <string>

#include "storage/Utilidades/Errores.h"

namespace vintara {

// End of input reached while a token still needed bytes. Kept apart from the other
// failures because the token ring swallows it while merely looking ahead.
class TEEof : public ErrorVintara {
public:
    explicit TEEof(const std::string& mensaje) : ErrorVintara(mensaje) {}
};

} // namespace vintara
