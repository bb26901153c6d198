#pragma once
// What the test agency answers. Kept apart from the HTTP layer so that every answer is a
// plain function of the request and of the agency's state (issued codes, stored sends).
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CatalogoProyectos.h"

namespace vintara::agencia {

using Parametros = std::vector<std::pair<std::string, std::string>>;

struct OpcionesAgencia {
    std::optional<std::filesystem::path> carpetaDatos; // where codes and sends are kept
    std::string versionMinima = "2.3";
    std::set<std::string> denegados; // NIF or project codes answered with "acceso"
    std::string prefijoRutas = "/vintara";
};

struct RespuestaAgencia {
    int estado = 200;
    std::string cuerpo;
    std::string tipo = "text/plain; charset=windows-1252";
    std::string nota; // one line for the log: never a payload, never a secret
};

class TAgencia {
public:
    TAgencia(CatalogoProyectos catalogo, OpcionesAgencia opciones);

    // ruta: request path; cuerpo: the form-encoded body as received.
    RespuestaAgencia Atender(std::string_view ruta, std::string_view cuerpo);

private:
    RespuestaAgencia DatosJustificacion(const Parametros& p);
    RespuestaAgencia Telematica(const Parametros& p);
    RespuestaAgencia Obtener(const Parametros& p);
    RespuestaAgencia Procesar(const Parametros& p);
    std::optional<RespuestaAgencia> Rechazo(const std::string& proyecto, const std::string* version,
                                            std::initializer_list<std::string> llamantes) const;
    std::string NuevoCodigo();
    void Guardar(const std::filesystem::path& fichero, std::string_view bytes) const;

    CatalogoProyectos catalogo_;
    OpcionesAgencia opciones_;
    std::mutex mutex_; // requests are served on several threads
    std::set<std::string> codigos_;
    unsigned envios_ = 0;
};

// Decodes a form-encoded body ("+" is a blank, %XX a byte), keeping the order of the fields.
// Returns nothing when a %-escape is malformed.
std::optional<Parametros> LeerFormulario(std::string_view cuerpo);

} // namespace vintara::agencia
