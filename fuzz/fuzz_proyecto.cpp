// Project data as the agency's server (or a saved answer) gives it: normalising and
// building a justification from it either succeeds or raises ErrorVintara, never crashes,
// and never loses a budget line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/XmlEnvio.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;

namespace {

std::size_t ContarLineas(NodoXml projectes, const char* linea) {
    std::size_t n = 0;
    NodoXml participants = BuscarHijo(BuscarHijo(projectes, "projecte"), "participants");
    for (NodoXml p : Hijos(participants, "participant"))
        n += Hijos(BuscarHijo(BuscarHijo(BuscarHijo(p, "fases"), "fase"), "pressupost"), linea)
                 .size();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo > 200000)
        return 0;
    try {
        const TXml recibido = TXml::Leer(std::string(reinterpret_cast<const char*>(datos), largo));
        const TXml normalizado = NormalizarProyecto(recibido);
        if (ContarLineas(recibido.Raiz(), "catcon") != ContarLineas(normalizado.Raiz(), "catcon"))
            std::abort();
        TJustificacion j = TJustificacion::Nueva("fuzz", normalizado, false);
        (void)TXml::Leer(GenerarXmlEnvio(j.DatosEnvio()));
    } catch (const ErrorVintara&) {
    }
    return 0;
}
