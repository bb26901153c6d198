// The code lists of the lists folder ("mesos.bd", "anyos.bd"), edited or damaged: read as the
// pickers read them, never a crash; a list the program encrypted reads as its plain text does,
// and every item is whole text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CarpetaFuzz.h"
#include "expenses/ListaCodigos.h"
#include "storage/Utilidades/Codificacion.h"

namespace {

bool Iguales(const std::vector<vintara::TElementoLista>& a,
             const std::vector<vintara::TElementoLista>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].codigo != b[i].codigo || a[i].etiqueta != b[i].etiqueta)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    const auto entrada = vintara::fuzz::Texto(datos, largo);
    if (entrada.empty())
        return 0;
    const auto directa = vintara::LeerListaCodigos(entrada.substr(1));
    for (const auto& e : directa)
        if (e.codigo.find('\t') != std::string::npos || !vintara::EsUtf8Valido(e.codigo) ||
            !vintara::EsUtf8Valido(e.etiqueta))
            std::abort();
    const auto fichero = carpeta.raiz / "mesos.bd";
    vintara::fuzz::EscribirCifradoOPlano(fichero, entrada);
    const auto leida = vintara::CargarListaCodigos(fichero);
    if ((entrada[0] & 1) && !Iguales(leida, directa))
        std::abort();
    return 0;
}
