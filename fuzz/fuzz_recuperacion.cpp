// The recovery copy beside a document, whatever it holds once decrypted (or as it lies on
// disk: the first byte chooses): read or refused with ErrorVintara, compared with the saved
// document, and never a change to the document itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CarpetaFuzz.h"
#include "storage/CopiaRecuperacion.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static vintara::fuzz::CarpetaFuzz carpeta;
    static const auto documento = [] {
        const auto d = carpeta.raiz / "Prova.zef";
        vintara::TSolicitud::Nueva("IND12-0001").Guardar(d);
        return d;
    }();
    static const std::string guardado = vintara::LeerFichero(documento);
    if (largo == 0)
        return 0;
    const auto copia = vintara::FicheroRecuperacion(documento);
    vintara::fuzz::EscribirCifradoOPlano(copia, vintara::fuzz::Texto(datos, largo));
    try {
        if (const auto c = vintara::LeerRecuperacion(documento))
            (void)vintara::DiferenciasRecuperacion(documento, *c);
    } catch (const vintara::ErrorVintara&) {
    }
    if (vintara::LeerFichero(documento) != guardado)
        std::abort();
    vintara::BorrarRecuperacion(documento);
    return 0;
}
