/*
 * Turns a request record into one HTTP exchange and writes the outcome back into the same record.
 * Settings go to a ThttpRTC that lives for this call only, then the request runs, then either the
 * answer or the failure fields are filled. The one state shared between calls is the process-wide
 * default limit, which applies when the record sets none.
 */
#include "server/EjecutarConexion.h"

#include <atomic>

#include "server/MensajesConexion.h"

namespace vintara {

namespace {
// Atomic because exchanges may read it on other threads while it is being set.
std::atomic<unsigned> limitePorDefecto{0};
}

void FijarLimiteConexiones(unsigned segundos) {
    limitePorDefecto.store(segundos);
}

void EjecutarConexion(tfConexion& c, SumideroProgreso* sumidero,
                      std::shared_ptr<TCancelacion> cancelacion) {
    ThttpRTC http;
    http.ProgresoSink(sumidero);
    if (cancelacion)
        http.UsarCancelacion(std::move(cancelacion));
    if (!c.proxyServidor.empty()) {
        c.proxyServidor = NormalizarProxy(c.proxyServidor);
        c.proxyPuerto = NormalizarPuerto(c.proxyPuerto);
        http.Proxy(c.proxyServidor + ":" + c.proxyPuerto, c.proxyUsuario, c.proxyClave);
    }
    http.Seguro(c.seguro);
    http.TimeoutRecepcion(c.timeoutRecepcion);
    http.TimeoutConexion(c.timeoutConexion);
    // The record's own limit wins; with 0 in the record, a default of 60 gives 60, and 0 in both
    // means no bound.
    const unsigned limite = c.limiteTotal > 0 ? c.limiteTotal : limitePorDefecto.load();
    http.LimiteTotal(limite);
    // A bound shorter than the connect time-out bounds the connection too.
    if (c.timeoutConexion == 0 && limite > 0 && limite < ThttpRTC::kTimeoutDefecto)
        http.TimeoutConexion(limite);
    http.FicheroCA(c.ficheroCA);

    c.servidor = NormalizarServidor(c.servidor);
    c.puerto = NormalizarPuerto(c.puerto);
    std::string cuerpo;
    bool ok = false;
    // Any other method sends nothing and leaves ok false, so it is reported as a failure below.
    if (c.metodo == "POST")
        ok = http.Post(c.servidor, c.puerto, c.parametros, c.ruta, cuerpo);
    else if (c.metodo == "GET")
        ok = http.Get(c.servidor, c.puerto, c.parametros, c.ruta, cuerpo);
    // Taken on both outcomes, since the failure texts name the proxy through it.
    c.proxyUsado = http.ProxyUsado();

    // A success with an empty body takes this branch too, so respuesta, when this function sets
    // it, is never empty.
    if (!ok || cuerpo.empty()) {
        c.codigoError = http.CodigoEstado();
        if (!c.codigoError.empty())
            c.mensajeError = MensajeVentanaConexion(c.codigoError);
        c.motivo = http.Motivo();
        c.esperaAgotada = http.EsperaAgotada();
        c.falloProxy = http.FalloProxy();
        c.certificado = http.Certificado();
    } else {
        // The failure fields are reset along with it, so a record used again does not keep the
        // reason of an earlier failure.
        c.respuesta = std::move(cuerpo);
        c.codigoError.clear();
        c.motivo = MotivoFallo::Ninguno;
        c.esperaAgotada = 0;
        c.falloProxy = false;
        c.certificado = FalloCertificado::Otro;
    }
}

EjecutorConexion EjecutorSilencioso() {
    return [](tfConexion& c, bool) { EjecutarConexion(c); };
}

} // namespace vintara
