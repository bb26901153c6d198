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
    TiempoAgotado,     // no connection, or no answer, within the time-out (or the whole
                       // exchange took longer than its limit, limiteTotal)
    ConexionSegura,    // the TLS handshake was refused
    Cortada,           // the connection broke (or went silent) during the exchange
    Cancelada,         // the user cancelled
    Certificado,       // the server's TLS certificate could not be verified
    RespuestaExcesiva, // the answer exceeded the size bound
    Otro,
};

// Which check the server's certificate failed (with MotivoFallo::Certificado).
enum class FalloCertificado {
    Otro,         // another verification failure
    NoConfiable,  // not issued by an authority this machine trusts (self-signed, unknown CA)
    Caducado,     // past its end date
    AunNoValido,  // before its start date
    OtroServidor, // issued for another host name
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
    unsigned limiteTotal = 0;     // seconds for the whole exchange; 0: none (a trickling
                                  // server is then bounded only by the silence time-outs)
    unsigned timeoutConexion = 0; // seconds; 0 keeps the default of 20
    // What the reason of a failure names besides its kind: the time-out that ran out
    // (seconds, with TiempoAgotado; 0: unknown), the proxy as the end that failed (with
    // SinConexion, HostDesconocido, TiempoAgotado), the certificate's failed check.
    unsigned esperaAgotada = 0;
    bool falloProxy = false;
    std::string proxyUsado; // "host:port" the exchange went through (settings or environment)
    FalloCertificado certificado = FalloCertificado::Otro;
};

// The host with a leading "https://" or "http://" (any letter case) removed; blanks around
// it and a trailing "/" are dropped too.
std::string NormalizarServidor(const std::string& servidor);
// Empty -> "80" (also for HTTPS).
std::string NormalizarPuerto(const std::string& puerto);
// An explicit proxy host gets "http://" in front unless it already contains "http://".
std::string NormalizarProxy(const std::string& proxyServidor);

} // namespace vintara
