// A participant's kept justification text (its Windows-1252 bytes): the streamed reading
// never crashes, and wherever it vouches for a text it reads what the tree reads; the
// reading the program uses always gives the tree's answer. The same holds for the light tree
// that print and send read participants into.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/DatosJustificacion.h"
#include "model/ParticipanteLeido.h"
#include "storage/Utilidades/Base64.h"

using namespace vintara;

namespace {
constexpr std::string_view kFactura[] = {"", "numfactura", "detall", "importpresentat"};
constexpr std::string_view kNomina[] = {"DNIpersona", "costtotalpresentat"};
constexpr THojasItems kHojas{kFactura, kNomina};

bool Iguales(const TTextoLeido& a, const TTextoLeido& b) {
    const auto x = a.Nodos(), y = b.Nodos();
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i].nombre != y[i].nombre || x[i].texto != y[i].texto || x[i].tamano != y[i].tamano)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo > 200000)
        return 0;
    const std::string guardado =
        CodificarBase64(std::string_view(reinterpret_cast<const char*>(datos), largo));
    const auto arbol = LeerDatosJustificacionArbol(guardado, kHojas);
    const auto flujo = LeerDatosJustificacionEnFlujo(guardado, kHojas);
    if (flujo && (!arbol || *flujo != *arbol))
        std::abort();
    if (LeerDatosJustificacion(guardado, kHojas) != arbol)
        std::abort();
    const auto leidoArbol = TTextoLeido::LeerArbol(guardado);
    const auto leidoFlujo = TTextoLeido::LeerEnFlujo(guardado);
    if (leidoFlujo && (!leidoArbol || !Iguales(*leidoFlujo, *leidoArbol)))
        std::abort();
    // A text read as a justification parses.
    if (arbol && !leidoArbol)
        std::abort();
    return 0;
}
