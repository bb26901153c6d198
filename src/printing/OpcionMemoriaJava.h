#pragma once
// The heap limit every Java run gets (converter and attachment check): the physical memory
// in megabytes below 384, else 384; 64 when the memory cannot be read.
#include <string>

#include "storage/Utilidades/Sistema.h"

namespace vintara {

// "-Xmx256M", "-Xmx384M", "-Xmx64M": one argument of the argument vector.
std::string OpcionMemoriaJava(const TSistema& sistema);

} // namespace vintara
