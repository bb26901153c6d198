// Whatever the agency's server answers (huge, truncated, not XML, entities, odd lines), the
// four requests read it into a result or an ultimoError and never crash; a refused answer
// never changes the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "server/OperacionesServidor.h"
#include "storage/Documento.h"
#include "storage/EspacioTrabajo.h"

namespace {

struct Entorno {
    std::filesystem::path raiz;
    vintara::EspacioTrabajo espacio;
    std::filesystem::path documento;
    Entorno()
        : raiz(std::filesystem::temp_directory_path() /
               ("vintara-fuzz-" + std::to_string(::getpid()))),
          espacio(raiz), documento(espacio.Documento("Prova")) {
        espacio.Preparar();
        vintara::TSolicitud::Nueva("IND12-0001").Guardar(documento);
    }
    // The fuzzer ends through exit(): the workspace goes with the run.
    ~Entorno() {
        std::error_code ec;
        std::filesystem::remove_all(raiz, ec);
    }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Entorno e;
    const std::string respuesta(reinterpret_cast<const char*>(data), size);
    const vintara::EjecutorConexion ejecutor = [&](vintara::tfConexion& c, bool) {
        c.respuesta = respuesta;
    };
    (void)vintara::RecuperarDatosProyecto(e.espacio, "IND12-0001", "1.2.3.4", ejecutor);
    (void)vintara::ConsultarTelematica(e.espacio, "IND12", ejecutor);
    const auto codigo = vintara::ObtenerCodigo(e.espacio, e.documento, "B12345674", ejecutor);
    if (codigo) {
        (void)vintara::EnviarDatos(e.espacio, e.documento, "IND12-0001", "<tforms/>", ejecutor);
        vintara::TSolicitud::Nueva("IND12-0001").Guardar(e.documento);
    }
    return 0;
}
