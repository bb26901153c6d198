// The placeholder language over arbitrary page text: every operation ends, never reads
// outside the page, and leaves a page without its markers unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "printing/RellenarPlantilla.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    using namespace vintara;
    const std::string pagina(reinterpret_cast<const char*>(datos), largo);

    TValoresPlantilla v;
    if (v.Aplicar(pagina) != pagina)
        std::abort();
    v.Poner("a", "<&>");
    v.Poner("xmlNom", "");
    (void)v.Aplicar(pagina);

    const std::string filas = RellenarFilas(pagina, "t", 3, {{"1", "2", "3"}, {"x"}});
    if (pagina.find("#t_1#") == std::string::npos && filas != pagina)
        std::abort();
    if (RellenarFilas(pagina, "t", 3, {}).size() > pagina.size())
        std::abort();
    if (QuitarBloque(pagina, "#INI_P#", "#FIN_P#").size() > pagina.size())
        std::abort();
    if (QuitarParrafos(pagina, "feder").size() > pagina.size())
        std::abort();
    (void)IncrustarImagen(pagina, "codigobarras.jpg", "QUJD");
    (void)ReemplazarTodo(pagina, ".texto0{", ".texto0{x;");
    return 0;
}
