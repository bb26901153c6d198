// A participant's kept justification text (its Windows-1252 bytes): the streamed reading
// never crashes, and wherever it vouches for a text it reads what the tree reads; the
// reading the program uses always gives the tree's answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/DatosJustificacion.h"
#include "storage/Utilidades/Base64.h"

using namespace vintara;

namespace {
constexpr std::string_view kFactura[] = {"", "numfactura", "detall", "importpresentat"};
constexpr std::string_view kNomina[] = {"DNIpersona", "costtotalpresentat"};
constexpr THojasItems kHojas{kFactura, kNomina};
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
    return 0;
}
