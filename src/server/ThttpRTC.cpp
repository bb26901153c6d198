/*
 * Sends a form request over HTTP or HTTPS with libcurl and reports success as a bool, leaving
 * status, text and reason of a failure in the object. Post and Get meet in Ejecutar, which builds
 * the URL and makes at most two attempts. Esperar runs each attempt in Transferir on a worker
 * thread, while the calling thread passes progress to the sink. Until the join the two threads
 * share only the atomic counters and the flag under the attempt's mutex; the other results are
 * read afterwards. The worker reads proxy, time-outs and CA file from the object, so they must be
 * set before a request starts. TCancelacion lets another thread stop the transfer.
 */
#include "server/ThttpRTC.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <string_view>
#include <thread>

#include "server/BibliotecaCurl.h"
#include "server/CodificacionURL.h"
#include "server/MensajesConexion.h"
#include "server/ProxyEntorno.h"
#include "server/TextosServidor.h"
#include "storage/Utilidades/Interrupcion.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara {
namespace {

using Reloj = std::chrono::steady_clock;

// What the certificate check says, from OpenSSL's verify result (numbers from x509_vfy.h,
// which this floor does not include). A good chain refused by libcurl's own host name check
// leaves no result of its own (0, or "unspecified"), only libcurl's text naming the host name.
FalloCertificado QueFallo(long verificacion, std::string_view textoCurl) {
    // Has to come before the switch, where 0 and 1 would end as Otro. A result of 0 with a text
    // such as "does not match target host name" gives OtroServidor; 0 with a text that lacks "host
    // name" goes on to the default.
    if ((verificacion == 0 || verificacion == 1) &&
        textoCurl.find("host name") != std::string_view::npos)
        return FalloCertificado::OtroServidor;
    switch (verificacion) {
    case 62: // X509_V_ERR_HOSTNAME_MISMATCH
    case 64: // X509_V_ERR_IP_ADDRESS_MISMATCH
        return FalloCertificado::OtroServidor;
    case 9: // X509_V_ERR_CERT_NOT_YET_VALID
        return FalloCertificado::AunNoValido;
    case 10: // X509_V_ERR_CERT_HAS_EXPIRED
        return FalloCertificado::Caducado;
    // Different ways for a chain not to end at an authority this machine accepts, a self-signed
    // certificate among them. They share one answer because the user is told the same thing.
    case 2:  // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT
    case 18: // X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT
    case 19: // X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN
    case 20: // X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY
    case 21: // X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE
    case 27: // X509_V_ERR_CERT_UNTRUSTED
        return FalloCertificado::NoConfiable;
    default:
        return FalloCertificado::Otro;
    }
}

bool PuertoValido(const std::string& p) {
    // The length and digit checks come first so that std::stoi can neither throw nor overflow: it
    // sees at most 99999. "65535" passes, while "0", "65536", "+80" and an empty text are refused.
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(p);
    return n > 0 && n <= 65535;
}

// Owns the header list. libcurl keeps only the pointer given to CURLOPT_HTTPHEADER, so this object
// has to outlive the transfer; in Transferir it is destroyed on return, after the handles are
// gone.
struct ListaCabeceras {
    const TBibliotecaCurl& curl;
    curl_slist* lista = nullptr;
    ~ListaCabeceras() { curl.slist_free_all(lista); }
    // slist_append copies the text, so a temporary string is fine, and it returns the head of the
    // list, which has to be stored because the first call creates it.
    void Anadir(const std::string& c) { lista = curl.slist_append(lista, c.c_str()); }
};

} // namespace

// ---------------------------------------------------------------------------------------------

void TCancelacion::Cancelar() {
    // despertar_ is called with the mutex held. Desvincular therefore cannot return while a
    // wake-up is running, which is what lets Transferir destroy its multi handle right after it.
    std::lock_guard lock(mutex_);
    cancelada_ = true;
    if (despertar_)
        despertar_();
}

bool TCancelacion::Cancelada() const {
    std::lock_guard lock(mutex_);
    return cancelada_;
}

// Clears the flag only; a bound wake-up stays. Ejecutar does not do this itself, so once
// cancelled, each later request ends as cancelled until this is called.
void TCancelacion::Reiniciar() {
    std::lock_guard lock(mutex_);
    cancelada_ = false;
}

// Does not call the new function when a cancel has already been asked for. Transferir covers that
// case by testing Cancelada at the top of its loop, after binding.
void TCancelacion::Vincular(std::function<void()> despertar) {
    std::lock_guard lock(mutex_);
    despertar_ = std::move(despertar);
}

void TCancelacion::Desvincular() {
    std::lock_guard lock(mutex_);
    despertar_ = nullptr;
}

// ---------------------------------------------------------------------------------------------

// One attempt of one request: what the worker thread needs and what it hands back.
struct ThttpRTC::Intento {
    // Set before the worker starts.
    bool post = true;
    std::string url;
    std::string cuerpo;
    std::string host;

    // Worker -> waiting thread.
    std::atomic<std::uint64_t> enviados{0};
    std::atomic<std::uint64_t> recibidos{0};
    std::mutex mutex;
    std::condition_variable fin;
    // Guarded by mutex and set as the worker's last act; the waiting thread loops on it, so a
    // spurious wake-up does no harm.
    bool terminado = false;

    // Worker only, read after the join.
    std::string respuesta;
    bool excedido = false;
    bool cancelado = false;
    bool caducado = false; // went silent for longer than its time-out
    bool agotado = false;  // the whole request ran out of its time
    // Set once a connection exists, to the proxy if there is one. It decides whether a time-out
    // counts as failing to connect or as silence afterwards.
    bool conectado = false;
    unsigned esperaCaducada = 0; // the silence time-out that ran out (seconds)
    long verificacion = 0;       // the TLS peer's verify result (X509_V_OK: 0)
    CURLcode resultado = CURLE_OK;
    long estado = 0;
    // The proxy's answer to CONNECT; Transferir turns 200 into 0, so a value from 300 up means
    // that the tunnel was refused.
    long estadoProxy = 0;
    std::string errorCurl;
    Reloj::time_point ultimaActividad = Reloj::now();
    // They start at -1, so the first progress report counts as a change even when it says 0 and 0.
    curl_off_t ultimoEnviado = -1, ultimoRecibido = -1;
    std::size_t limite = 0;
};

ThttpRTC::ThttpRTC() : cancelacion_(std::make_shared<TCancelacion>()) {}

ThttpRTC::~ThttpRTC() = default;

// An empty address drops the explicit proxy, and requests follow the environment's again. The
// password is used only together with a non-empty user.
void ThttpRTC::Proxy(std::string direccion, std::string usuario, std::string clave) {
    proxy_ = std::move(direccion);
    proxyUsuario_ = std::move(usuario);
    proxyClave_ = std::move(clave);
}

// Zero is ignored and the previous value stays, here and in the two setters below, so it cannot
// switch a limit off. This one limits the silence between bytes, not the length of the answer: a
// slow but steady download does not trip it.
void ThttpRTC::TimeoutRecepcion(unsigned segundos) {
    if (segundos > 0)
        timeoutRecepcion_ = segundos;
}

void ThttpRTC::TimeoutConexion(unsigned segundos) {
    if (segundos > 0)
        timeoutConexion_ = segundos;
}

void ThttpRTC::TimeoutEnvio(unsigned segundos) {
    if (segundos > 0)
        timeoutEnvio_ = segundos;
}

// Returns true only for status 200. The answer is cleared at the start and receives whatever body
// arrived, also on a failure such as a 500.
bool ThttpRTC::Post(const std::string& servidor, const std::string& puerto,
                    const std::vector<std::string>& parametros, const std::string& ruta,
                    std::string& respuesta) {
    return Ejecutar(true, servidor, puerto, parametros, ruta, respuesta);
}

bool ThttpRTC::Get(const std::string& servidor, const std::string& puerto,
                   const std::vector<std::string>& parametros, const std::string& ruta,
                   std::string& respuesta) {
    return Ejecutar(false, servidor, puerto, parametros, ruta, respuesta);
}

bool ThttpRTC::Ejecutar(bool post, const std::string& servidor, const std::string& puerto,
                        const std::vector<std::string>& parametros, const std::string& ruta,
                        std::string& respuesta) {
    error_ = false;
    codigoEstado_.clear();
    textoError_.clear();
    motivo_ = MotivoFallo::Ninguno;
    esperaAgotada_ = 0;
    falloProxy_ = false;
    certificado_ = FalloCertificado::Otro;
    respuesta.clear();

    const std::string host = NormalizarServidor(servidor);
    const std::string p = NormalizarPuerto(puerto);
    // Records the failure and returns false, so an exit can be written as one return. In the
    // switch below its result is ignored, because a second attempt may still follow.
    auto fallo = [&](MotivoFallo m, std::string texto) {
        error_ = true;
        motivo_ = m;
        textoError_ = std::move(texto);
        return false;
    };
    if (host.empty() || !PuertoValido(p))
        return fallo(MotivoFallo::Otro, std::string(TextosServidor::ErrorEnPost) +
                                            " adreça del servidor no vàlida (" + host + ":" + p +
                                            ")");

    // An IPv6 literal needs brackets inside a URL and a Host header.
    const std::string hostURL =
        host.find(':') != std::string::npos && host.front() != '[' ? "[" + host + "]" : host;
    // Kept to say which proxy was involved when a failure is explained; the transfer does not read
    // it. Without an explicit proxy it looks up the environment, as libcurl will do by itself.
    proxyUsado_ = proxy_.empty()
                      ? ProxyEntorno(seguro_ ? "https" : "http", hostURL, TSistemaLocal{})
                      : NormalizarServidor(proxy_);
    std::string camino = ruta.empty() || ruta.front() != '/' ? "/" + ruta : ruta;
    const std::string cuerpo = CuerpoFormulario(parametros);
    // A Get carries its parameters in the URL. With "a=1", the path "obtener" becomes
    // "/obtener?a=1" and "/x?b=2" becomes "/x?b=2&a=1".
    if (!post && !cuerpo.empty())
        camino += (camino.find('?') == std::string::npos ? "?" : "&") + cuerpo;

    // Computed once, outside the loop, so both attempts share the same total time. With
    // limiteTotal_ at 0 the deadline is ignored by Transferir.
    plazo_ = Reloj::now() + std::chrono::seconds(limiteTotal_);
    // A request broken off by the connection is posted once more; a cancel, a time-out or an
    // answer from the server is final.
    for (int vez = 0; vez < 2; ++vez) {
        Intento in;
        in.post = post;
        in.url = (seguro_ ? "https://" : "http://") + hostURL + ":" + p + camino;
        in.cuerpo = post ? cuerpo : std::string();
        in.host = hostURL;
        in.limite = limiteRespuesta_;
        try {
            Esperar(in);
        } catch (const std::exception& e) {
            return fallo(MotivoFallo::Otro, std::string(TextosServidor::ErrorEnPost) + e.what());
        }
        respuesta = std::move(in.respuesta);

        // A broken answer whose header said 200 did not succeed: it has no status of its own.
        const auto estadoTexto = [&] {
            // The proxy's refusal goes before the server's status: 407 from the proxy gives "407",
            // a server's 503 gives "503", and a 200 that broke off gives "0".
            const long e = in.estadoProxy >= 300 ? in.estadoProxy : in.estado;
            return std::to_string(e >= 300 ? e : 0);
        };
        // The stop flags must be tested before resultado. A cancel or a time-out leaves the loop
        // with resultado still at CURLE_OK, and with a 200 already received a half-read answer
        // would pass as a success.
        if (in.cancelado) {
            codigoEstado_ = in.conectado ? estadoTexto() : "";
            return fallo(MotivoFallo::Cancelada, std::string(TextosServidor::SinConexion));
        }
        if (in.excedido)
            return fallo(MotivoFallo::RespuestaExcesiva,
                         std::string(TextosServidor::ErrorEnPost) + " resposta massa gran");
        if (in.agotado) {
            codigoEstado_.clear();
            esperaAgotada_ = limiteTotal_;
            return fallo(MotivoFallo::TiempoAgotado, std::string(TextosServidor::SinConexion));
        }
        if (in.caducado) {
            codigoEstado_ = estadoTexto();
            esperaAgotada_ = in.esperaCaducada;
            return fallo(MotivoFallo::TiempoAgotado, std::string(TextosServidor::SinConexion));
        }
        if (in.resultado == CURLE_OK) {
            // Other 2xx codes are failures too, and so is a redirect, which libcurl does not
            // follow unless told to. The reason stays Ninguno because the server did answer; the
            // status tells the rest.
            if (in.estado == 200)
                return true;
            codigoEstado_ = std::to_string(in.estado);
            return fallo(MotivoFallo::Ninguno, TextoEstadoHTTP(in.estado));
        }
        if (in.estadoProxy >= 300) { // the proxy refused the tunnel
            codigoEstado_ = std::to_string(in.estadoProxy);
            return fallo(MotivoFallo::Cortada, TextoEstadoHTTP(in.estadoProxy));
        }
        bool reintentar = false;
        switch (in.resultado) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            // The verify result means something only when the peer was refused.
            // CURLE_SSL_CACERT_BADFILE is about the CA file on this machine, so nothing can be
            // said about the server's certificate.
            certificado_ = in.resultado == CURLE_PEER_FAILED_VERIFICATION
                               ? QueFallo(in.verificacion, in.errorCurl)
                               : FalloCertificado::Otro;
            fallo(MotivoFallo::Certificado,
                  std::string(TextosServidor::ErrorEnPost) + " " + in.errorCurl);
            break;
        case CURLE_SSL_CONNECT_ERROR:
            // The server (or something posing as it) refused the secure handshake: no answer
            // can come, and posting again would meet the same refusal.
            fallo(MotivoFallo::ConexionSegura, std::string(TextosServidor::SinConexion));
            break;
        case CURLE_COULDNT_CONNECT:
            reintentar = true;
            [[fallthrough]];
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_OPERATION_TIMEDOUT:
            // A refused connection enters here and is tried again; an unresolved name or a connect
            // time-out enters too but is final. A time-out after the connection was made, during
            // the TLS handshake for example, goes on to the cases below.
            if (!in.conectado || in.resultado == CURLE_COULDNT_CONNECT) {
                if (in.resultado == CURLE_OPERATION_TIMEDOUT)
                    esperaAgotada_ = timeoutConexion_; // not connected: the connect time-out
                const MotivoFallo m =
                    in.resultado == CURLE_COULDNT_CONNECT      ? MotivoFallo::SinConexion
                    : in.resultado == CURLE_OPERATION_TIMEDOUT ? MotivoFallo::TiempoAgotado
                                                               : MotivoFallo::HostDesconocido;
                // Through a proxy the connection made is the proxy's, and it is the proxy
                // that resolves the server's name.
                falloProxy_ = !proxyUsado_.empty() && in.resultado != CURLE_COULDNT_RESOLVE_HOST;
                fallo(m, std::string(TextosServidor::SinConexion));
                break;
            }
            [[fallthrough]];
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            // Every break of the connection is tried again, only a time-out is not. The break may
            // come after the server received the body, so the same Post can reach it twice.
            reintentar = reintentar || in.resultado != CURLE_OPERATION_TIMEDOUT;
            codigoEstado_ = estadoTexto();
            fallo(in.resultado == CURLE_OPERATION_TIMEDOUT ? MotivoFallo::TiempoAgotado
                                                           : MotivoFallo::Cortada,
                  std::string(TextosServidor::SinConexion));
            break;
        default:
            fallo(MotivoFallo::Otro, std::string(TextosServidor::ErrorEnPost) + " " + in.errorCurl);
            break;
        }
        if (!reintentar || vez == 1 || cancelacion_->Cancelada() || InterrupcionPedida())
            return false;
        // The first failure must not show through if the second attempt succeeds. certificado_
        // needs no reset, since the cases that set it are never retried.
        error_ = false;
        codigoEstado_.clear();
        textoError_.clear();
        motivo_ = MotivoFallo::Ninguno;
        esperaAgotada_ = 0;
        falloProxy_ = false;
    }
    return false;
}

// Runs the attempt on a worker thread and hands its progress to the sink on this thread.
void ThttpRTC::Esperar(Intento& in) {
    std::thread trabajador([this, &in] {
        // An exception that left the thread function would end the program, so it becomes a result
        // that Ejecutar reports as Otro.
        try {
            Transferir(in);
        } catch (...) {
            in.resultado = CURLE_FAILED_INIT;
            in.errorCurl = "excepció interna";
        }
        std::lock_guard lock(in.mutex);
        in.terminado = true;
        in.fin.notify_all();
    });
    std::uint64_t enviados = 0, recibidos = 0;
    try {
        std::unique_lock lock(in.mutex);
        while (!in.terminado) {
            // The 10 ms limit sets the pace of Esperando while nothing happens; the end of the
            // transfer wakes the wait earlier.
            in.fin.wait_for(lock, std::chrono::milliseconds(10));
            // The sink runs without the mutex, so a slow one does not keep the worker from marking
            // its end, and the join after a throwing one cannot deadlock.
            lock.unlock();
            if (sumidero_) {
                // The sink gets running totals, not increments, and only when they change: 4096
                // and then 9000, not 4096 and 4904.
                if (const auto e = in.enviados.load(); e != enviados)
                    sumidero_->BytesEnviados(enviados = e);
                if (const auto r = in.recibidos.load(); r != recibidos)
                    sumidero_->BytesRecibidos(recibidos = r);
                sumidero_->Esperando();
            }
            lock.lock();
        }
    } catch (...) {
        // A failing sink must not leave the worker behind.
        cancelacion_->Cancelar();
        // The cancel wakes the worker, so this join does not wait for the network. It is required,
        // because destroying a joinable std::thread ends the program. The cancellation stays set
        // afterwards.
        trabajador.join();
        throw;
    }
    trabajador.join();
    if (sumidero_) {
        // The counters may have moved between the last look in the loop and the end of the worker;
        // this delivers the final totals.
        if (const auto e = in.enviados.load(); e != enviados)
            sumidero_->BytesEnviados(e);
        if (const auto r = in.recibidos.load(); r != recibidos)
            sumidero_->BytesRecibidos(r);
    }
}

namespace {

size_t AlRecibir(char* datos, size_t tam, size_t n, void* usuario) {
    auto* respuesta = static_cast<std::string*>(usuario);
    respuesta->append(datos, tam * n);
    return tam * n;
}

} // namespace

void ThttpRTC::Transferir(Intento& in) {
    const char* motivo = nullptr;
    const TBibliotecaCurl* curl = Curl(&motivo);
    if (!curl) {
        in.resultado = CURLE_FAILED_INIT;
        in.errorCurl = motivo;
        return;
    }
    const TBibliotecaCurl& c = *curl;
    CURL* e = c.easy_init();
    CURLM* m = c.multi_init();
    // Either handle may have failed alone, so each one that exists is released before giving up.
    if (!e || !m) {
        if (e)
            c.easy_cleanup(e);
        if (m)
            c.multi_cleanup(m);
        in.resultado = CURLE_FAILED_INIT;
        in.errorCurl = "no s'ha pogut iniciar el client HTTP";
        return;
    }
    // libcurl writes here for as long as the easy handle lives, so the buffer has to outlast it.
    // It starts empty, which later shows whether a specific message was written.
    char errorBuf[CURL_ERROR_SIZE] = {0};
    ListaCabeceras cabeceras{c};
    // Replaces the header libcurl would write by itself. in.host has its IPv6 brackets but no
    // port, so host "x" on port 8080 sends "Host: x".
    cabeceras.Anadir("Host: " + in.host);
    if (in.post)
        cabeceras.Anadir("Content-type: application/x-www-form-urlencoded");
    cabeceras.Anadir("Expect:"); // the body goes whole with the request, no 100-continue wait

    c.easy_setopt(e, CURLOPT_URL, in.url.c_str());
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would not suit a transfer running
    // on a worker thread.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    c.easy_setopt(e, CURLOPT_HTTPHEADER, cabeceras.lista);
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuf);
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutConexion_));
    if (in.post) {
        c.easy_setopt(e, CURLOPT_POST, 1L);
        c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(in.cuerpo.size()));
        // libcurl does not copy this body: in.cuerpo must stay unchanged until the transfer ends.
        // The explicit size above avoids relying on a terminating zero.
        c.easy_setopt(e, CURLOPT_POSTFIELDS, in.cuerpo.c_str());
    } else {
        c.easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // Certificates are always verified; an installation may trust one more CA bundle.
    c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ficheroCA_.empty())
        c.easy_setopt(e, CURLOPT_CAINFO, ficheroCA_.c_str());
    if (!proxy_.empty()) {
        c.easy_setopt(e, CURLOPT_PROXY, proxy_.c_str());
        c.easy_setopt(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        c.easy_setopt(e, CURLOPT_NOPROXY, ""); // the user's proxy serves every host
        if (!proxyUsuario_.empty()) {
            c.easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUsuario_.c_str());
            c.easy_setopt(e, CURLOPT_PROXYPASSWORD, proxyClave_.c_str());
            c.easy_setopt(e, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
        }
    }
    // Without an explicit proxy libcurl follows the system's proxy variables.

    c.easy_setopt(
        e, CURLOPT_WRITEFUNCTION, +[](char* d, size_t t, size_t n, void* u) -> size_t {
            auto* i = static_cast<Intento*>(u);
            // Checked before appending, so the stored answer never exceeds the limit. With a limit
            // of 100 and 90 bytes held, 10 more are accepted and 11 stop the transfer.
            if (i->respuesta.size() + t * n > i->limite) {
                i->excedido = true;
                return 0; // aborts the transfer
            }
            return AlRecibir(d, t, n, &i->respuesta);
        });
    c.easy_setopt(e, CURLOPT_WRITEDATA, &in);
    c.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    c.easy_setopt(
        e, CURLOPT_XFERINFOFUNCTION,
        +[](void* u, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) -> int {
            auto* i = static_cast<Intento*>(u);
            // libcurl also calls this when nothing has moved. Refreshing ultimaActividad on each
            // call would hide the silence that the time-outs measure.
            if (ulnow != i->ultimoEnviado || dlnow != i->ultimoRecibido) {
                i->ultimoEnviado = ulnow;
                i->ultimoRecibido = dlnow;
                i->ultimaActividad = Reloj::now();
                i->enviados = static_cast<std::uint64_t>(ulnow);
                i->recibidos = static_cast<std::uint64_t>(dlnow);
            }
            return 0;
        });
    c.easy_setopt(e, CURLOPT_XFERINFODATA, &in);

    c.multi_add_handle(m, e);
    // multi_wakeup may be called from another thread, unlike most of the multi interface. The
    // captured handle is valid until Desvincular below.
    cancelacion_->Vincular([m, curl] { curl->multi_wakeup(m); });

    // Starts at 1 so that leaving before the first multi_perform is not taken for a finished
    // transfer.
    int activos = 1;
    while (true) {
        if (cancelacion_->Cancelada() || InterrupcionPedida()) {
            in.cancelado = true;
            break;
        }
        if (c.multi_perform(m, &activos) != CURLM_OK) {
            in.resultado = CURLE_FAILED_INIT;
            break;
        }
        curl_off_t conexion = 0;
        c.easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &conexion);
        if (conexion > 0 && !in.conectado) {
            in.conectado = true;
            in.ultimaActividad = Reloj::now(); // silence is measured from the connection on
        }
        // Comes after the connection check, so that even a transfer finished in one step records
        // conectado, and before the time limits, so that a completed one is not reported as late.
        if (activos == 0)
            break;
        if (limiteTotal_ > 0 && Reloj::now() > plazo_) {
            in.agotado = true;
            break;
        }
        if (in.conectado) {
            // Sending while the body is not all out, receiving afterwards.
            const bool enviando = in.post && in.enviados.load() < in.cuerpo.size();
            // For a Post with a body of 1000 bytes, 400 sent means the sending limit applies; once
            // all 1000 are out, the receiving one does. A Get uses the receiving limit throughout.
            const auto limite = std::chrono::seconds(enviando ? timeoutEnvio_ : timeoutRecepcion_);
            if (Reloj::now() - in.ultimaActividad > limite) {
                in.caducado = true;
                in.esperaCaducada = enviando ? timeoutEnvio_ : timeoutRecepcion_;
                break;
            }
        }
        // Returns early on network activity or a wake-up. The 200 ms cap bounds how late the time
        // limits and InterrupcionPedida, which wakes nobody, are noticed.
        c.multi_poll(m, nullptr, 0, 200, nullptr);
    }
    // Has to precede multi_cleanup, or a later Cancelar would wake a destroyed handle.
    cancelacion_->Desvincular();

    if (!in.cancelado && !in.caducado && !in.agotado && activos == 0) {
        int pendientes = 0;
        // The transfer's own result comes only through this queue, and a message is valid only
        // until its handle is removed, so it is copied here.
        while (CURLMsg* msg = c.multi_info_read(m, &pendientes))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == e)
                in.resultado = msg->data.result;
    }
    c.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &in.estado);
    c.easy_getinfo(e, CURLINFO_HTTP_CONNECTCODE, &in.estadoProxy);
    c.easy_getinfo(e, CURLINFO_SSL_VERIFYRESULT, &in.verificacion);
    if (in.estadoProxy == 200)
        in.estadoProxy = 0;
    // Prefers the specific message; the general text for the code stands in when libcurl wrote
    // none.
    in.errorCurl = errorBuf[0] ? errorBuf : c.easy_strerror(in.resultado);
    if (in.excedido)
        in.resultado = CURLE_WRITE_ERROR;

    // The easy handle leaves the multi handle before either is destroyed, the order libcurl asks
    // for. The getinfo calls above need the easy handle alive, so they cannot move below this.
    c.multi_remove_handle(m, e);
    c.easy_cleanup(e);
    c.multi_cleanup(m);
}

} // namespace vintara
