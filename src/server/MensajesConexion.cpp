/*
 * Turns statuses and failure kinds into the texts shown to the user. Statuses are looked up by
 * number or by the code text in the record, while failures without a status go by MotivoFallo. The
 * overload that takes a whole record tries the most detailed text first and hands over to the
 * plain one when the record has nothing more to add.
 */
#include "server/MensajesConexion.h"

#include <utility>

#include "server/TextosServidor.h"
#include "server/tfConexion.h"

namespace vintara {

std::string TextoEstadoHTTP(long estado) {
    switch (estado) {
    case 400:
        return "Petición erronea";
    case 401:
        return "Es necesario autentificarse";
    case 403:
        return "Acceso no permitido";
    case 404:
        return "No se ha encontrado la dirección indicada";
    case 407:
        return "Es necesario autentificarse con el servidor proxy";
    case 500:
        return "Error interno en el servidor";
    case 502:
        return "No se ha encontrado la dirección indicada (gateway o proxy)";
    case 503:
        return "Servicio no disponible";
    default:
        return {};
    }
}

std::string MensajeVentanaConexion(std::string_view codigoError) {
    // Shared by 403 and 407: both are shown as a problem with the proxy credentials.
    static const std::string kProxy =
        "No es pot accedir al servidor, comprove que el seu usuari i contrasenya del Proxy son "
        "correctes.";
    // The order matters, because the first code found anywhere in the text decides: one that
    // contains both 407 and 200 gets the proxy message.
    static const std::pair<std::string_view, std::string> kTabla[] = {
        {"403", kProxy},
        {"407", kProxy},
        {"504", "El servidor remot no pot ser trobat a causa de la configuració del Proxy."},
        {"200", "Correcte: HTTP 1.1 200 OK"},
        {"404", "No s'ha tobat la direcció indicada"},
        {"500", "Error intern al servidor"},
        {"502", "No s'ha trobat la direcció indicada (gateway o proxy)"},
        {"503", "Servici no disponible"},
    };
    // Compared whole, not searched for, as a "0" also occurs inside 403, 500 and most of the
    // others.
    if (codigoError == "0")
        return "Error transferint dades amb el servidor. Comprovi que la seva connexió a internet "
               "està habilitada. ";
    // Digits have no letter case, so the case-insensitive test is a plain substring search.
    for (const auto& [codigo, mensaje] : kTabla)
        if (codigoError.find(codigo) != std::string_view::npos)
            return mensaje;
    // Empty tells the caller that there is no text for this code; LeerRespuesta then puts a
    // general one in its place.
    return {};
}

std::string TextoMotivoFallo(MotivoFallo motivo) {
    namespace tx = TextosServidor;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when MotivoFallo grows.
    switch (motivo) {
    case MotivoFallo::SinConexion:
        return std::string(tx::MotivoRefusada);
    case MotivoFallo::HostDesconocido:
        return std::string(tx::MotivoHostDesconocido);
    case MotivoFallo::TiempoAgotado:
        return std::string(tx::MotivoTiempoAgotado);
    case MotivoFallo::ConexionSegura:
        return std::string(tx::MotivoConexionSegura);
    case MotivoFallo::Cortada:
        return std::string(tx::MotivoCortada);
    case MotivoFallo::Cancelada:
        return std::string(tx::MotivoCancelada);
    case MotivoFallo::Certificado:
        return std::string(tx::CertificadoNoValido);
    case MotivoFallo::RespuestaExcesiva:
        return std::string(tx::RespuestaExcesiva);
    case MotivoFallo::Otro:
        return std::string(tx::MotivoOtro);
    // No recorded reason ends in the general "no answer" text below, so the result does not depend
    // on a failure having been classified.
    case MotivoFallo::Ninguno:
        break;
    }
    return std::string(tx::SinRespuesta);
}

} // namespace vintara

namespace vintara {

// Checks run from the most specific to the most general: the proxy, the time-out with its length,
// the certificate check, and last the kind alone.
std::string TextoMotivoFallo(const tfConexion& c) {
    namespace tx = TextosServidor;
    if (c.falloProxy) {
        const std::string& proxy = c.proxyUsado;
        switch (c.motivo) {
        case MotivoFallo::SinConexion:
            return tx::TextoProxyRefusado(proxy);
        case MotivoFallo::HostDesconocido:
            return tx::TextoProxyDesconocido(proxy);
        case MotivoFallo::TiempoAgotado:
            return tx::TextoProxySinRespuesta(proxy, c.esperaAgotada);
        // A proxy failure of another kind has no text of its own and goes on to the checks below.
        default:
            break;
        }
    }
    // The text quotes how long the wait was, so a time-out without a recorded length gets the
    // general wording instead.
    if (c.motivo == MotivoFallo::TiempoAgotado && c.esperaAgotada > 0)
        return tx::TextoTiempoAgotado(c.esperaAgotada);
    if (c.motivo == MotivoFallo::Certificado) {
        // Normalised here as well, so the text does not depend on EjecutarConexion having already
        // rewritten the record.
        const std::string host = NormalizarServidor(c.servidor);
        switch (c.certificado) {
        case FalloCertificado::NoConfiable:
            return std::string(tx::CertificadoNoConfiable);
        case FalloCertificado::Caducado:
            return std::string(tx::CertificadoCaducado);
        case FalloCertificado::AunNoValido:
            return std::string(tx::CertificadoAunNoValido);
        case FalloCertificado::OtroServidor:
            return tx::TextoCertificadoOtroServidor(host);
        // Which check failed is not known, so the general certificate text is used.
        case FalloCertificado::Otro:
            break;
        }
    }
    return TextoMotivoFallo(c.motivo);
}

} // namespace vintara
