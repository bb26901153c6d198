// The help folder's texts, written by anyone in the workspace, and the names the callers ask
// for: always text for the window, and never a file from outside the help folder (the
// folder's parent holds one to be found by mistake).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "CarpetaFuzz.h"
#include "help/LecturaAyuda.h"
#include "storage/Utilidades/Codificacion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    static const std::filesystem::path ajuda = [] {
        const auto a = carpeta.raiz / "Ajuda";
        std::filesystem::create_directories(a);
        vintara::fuzz::Escribir(carpeta.raiz / "fora.rvf", "<p>fora</p>");
        return a;
    }();
    // The first line is the name asked for, the rest the help file's bytes.
    const auto entrada = vintara::fuzz::Texto(datos, largo);
    const auto salto = entrada.find('\n');
    const auto nombre = entrada.substr(0, salto);
    const auto bytes =
        salto == std::string_view::npos ? std::string_view() : entrada.substr(salto + 1);
    if (!vintara::EsUtf8Valido(vintara::DecodificarTextoAyuda(bytes)))
        std::abort();
    // The folder holds one help file: whatever a name finds is that file, and its own name
    // always finds it.
    vintara::fuzz::Escribir(ajuda / "ajuda11.rvf", bytes);
    const auto texto = vintara::LeerFicheroAyuda(ajuda, nombre);
    if (texto && *texto != vintara::DecodificarTextoAyuda(bytes))
        std::abort();
    if (!texto && nombre == "ajuda11.rvf")
        std::abort();
    return 0;
}
