#pragma once
// One exchange with the agency's server: filled by the caller, run by the connection window
// (EjecutarConexion), read back by the caller.
#include <optional>
#include <string>
#include <vector>

namespace vintara {

// Why an exchange without answer failed, beyond its status code. The connection window only
// reports codigoError/mensajeError; the server operations use this to name failures that
// have no status code (an untrusted certificate, an oversized answer).
enum class MotivoFallo {
    Ninguno,
    SinConexion,       // the connection could not be made (refused)
    HostDesconocido,   // the server's (or the proxy's) name could not be resolved
    TiempoAgotado,     // no connection, or no answer, within the time-out
    ConexionSegura,    // the TLS handshake was refused
    Cortada,           // the connection broke (or went silent) during the exchange
    Cancelada,         // the user cancelled
    Certificado,       // the server's TLS certificate could not be verified
    RespuestaExcesiva, // the answer exceeded the size bound
    Otro,
};

struct tfConexion {
    std::string servidor; // a leading "http://"/"https://" is removed before use
    std::string puerto;   // empty: "80"
    std::string ruta;
    bool seguro = false; // HTTPS
    std::string metodo = "POST";
    std::string proxyServidor; // empty: no explicit proxy
    std::string proxyPuerto;   // empty: "80"
    std::string proxyUsuario;
    std::string proxyClave;               // never logged or shown
    std::vector<std::string> parametros;  // "key=value", in the order added
    std::optional<std::string> respuesta; // present only after a successful exchange
    std::string codigoError;              // HTTP status of the failure, or empty
    std::string mensajeError;             // window message for codigoError, or empty
    unsigned timeoutRecepcion = 0;        // seconds; 0 keeps the default of 20

    // Additions of this system: a CA bundle trusted besides the system's (installation
    // setting) and the reason of a failure.
    std::string ficheroCA;
    MotivoFallo motivo = MotivoFallo::Ninguno;
};

// The host with a leading "https://" or "http://" (any letter case) removed; blanks around
// it and a trailing "/" are dropped too.
std::string NormalizarServidor(const std::string& servidor);
// Empty -> "80" (also for HTTPS).
std::string NormalizarPuerto(const std::string& puerto);
// An explicit proxy host gets "http://" in front unless it already contains "http://".
std::string NormalizarProxy(const std::string& proxyServidor);

} // namespace vintara
