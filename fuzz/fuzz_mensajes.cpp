// The message tables of a workspace (Zuldor_ca.msg, edited or damaged): every code the
// checks produce gets a text in each language, never a crash.
#include <cstddef>
#include <cstdint>

#include "CarpetaFuzz.h"
#include "model/Mensajes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    const auto texto = vintara::fuzz::Texto(datos, largo);
    vintara::fuzz::Escribir(carpeta.raiz / vintara::FicheroMensajesCatalan, texto);
    vintara::fuzz::Escribir(carpeta.raiz / vintara::FicheroMensajesCastellano, texto);
    for (const auto codigo : vintara::CodigosMensaje)
        for (const char* idioma : {"cat", "es"})
            (void)vintara::ObtenerMensaje(codigo, idioma, carpeta.raiz);
    return 0;
}
