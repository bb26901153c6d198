#pragma once
// The converter the application keeps for the prints of its windows: one for the whole
// program, ended with it.
#include "printing/ConversorResidente.h"

namespace vintara {

TConversorResidente& ConversorAplicacion();

} // namespace vintara
