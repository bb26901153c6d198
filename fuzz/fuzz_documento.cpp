// Decrypt-then-parse of a document, as opening a file from disk does, plus the header
// check and a save round trip in memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/Documento.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const vintara::TCrypto crypto("clau de prova");
    // Half the runs decrypt (random containers), half parse the bytes as the plain XML.
    for (bool cifrado : {true, false}) {
        try {
            const std::string xml = cifrado ? crypto.DescifrarFlujo(bytes) : std::string(bytes);
            vintara::TSolicitud s = vintara::TSolicitud::DesdeXml(xml);
            (void)vintara::ComprobarSolicitud(s);
            s.Campos();
            s.Tabla("grid_participants");
            s.DesbloquearParaEditar();
            s.ActualizarHuella();
        } catch (const vintara::ErrorVintara&) {
        }
    }
    return 0;
}
