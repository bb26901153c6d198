// The settings document as decrypted from conf.bd (written by hand, by an older version or
// damaged): read, asked for every value the requests and the window use, never a crash.
#include <cstddef>
#include <cstdint>

#include "CarpetaFuzz.h"
#include "server/TConfiguracion.h"
#include "server/tfConexion.h"
#include "storage/Utilidades/Errores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    try {
        const auto conf = vintara::TConfiguracion::DesdeXml(vintara::fuzz::Texto(datos, largo));
        (void)conf.Entradas();
        (void)vintara::MinutosRecuperacion(conf);
        for (const char* ruta : {"obtener", "enviar", "recuperar", "consultar"}) {
            vintara::tfConexion c;
            vintara::RellenarConexion(conf, ruta, c);
        }
        (void)conf.Xml();
    } catch (const vintara::ErrorVintara&) {
    }
    return 0;
}
