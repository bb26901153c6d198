#include "printing/gui/ConversorAplicacion.h"

namespace vintara {

TConversorResidente& ConversorAplicacion() {
    // Ended as the program ends (its input closed, then its process group stopped); a
    // program killed outright leaves it to notice on its own.
    static TConversorResidente conversor;
    return conversor;
}

} // namespace vintara
