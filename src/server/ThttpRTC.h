#pragma once
// HTTP client of the server exchange, on libcurl. A request runs on a worker thread while the
// calling thread waits; progress reaches the caller on the calling thread through its
// SumideroProgreso, which may also keep a user interface alive (Esperando) and cancel.
// Settings: 20 s connect, send and receive time-outs; a request broken by the connection
// is posted once more; TLS certificates are always verified.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/tfConexion.h"

namespace vintara {

// Receives the progress of an exchange on the thread that called Post/Get.
class SumideroProgreso {
public:
    virtual ~SumideroProgreso() = default;
    virtual void BytesEnviados(std::uint64_t /*total*/) {}
    virtual void BytesRecibidos(std::uint64_t /*total*/) {}
    // Called about every 10 ms while waiting: a user interface processes its events here.
    virtual void Esperando() {}
};

// Cancels an exchange from any thread, or from a progress callback. The transfer stops at
// once rather than at its next progress tick.
class TCancelacion {
public:
    void Cancelar();
    bool Cancelada() const;
    void Reiniciar(); // lets the same token serve a new exchange ("Connectar" again)

private:
    friend class ThttpRTC;
    void Vincular(std::function<void()> despertar);
    void Desvincular();

    mutable std::mutex mutex_;
    bool cancelada_ = false;
    std::function<void()> despertar_;
};

class ThttpRTC {
public:
    static constexpr unsigned kTimeoutDefecto = 20; // seconds
    // Answers are short texts or one project's data; a bigger answer is refused.
    static constexpr std::size_t kLimiteRespuestaDefecto = std::size_t{32} * 1024 * 1024;

    ThttpRTC();
    ~ThttpRTC();
    ThttpRTC(const ThttpRTC&) = delete;
    ThttpRTC& operator=(const ThttpRTC&) = delete;

    void ProgresoSink(SumideroProgreso* sumidero) { sumidero_ = sumidero; }
    // direccion: "http://host:port"; user and password only when the user is not empty.
    void Proxy(std::string direccion, std::string usuario, std::string clave);
    void Seguro(bool seguro) { seguro_ = seguro; }
    void TimeoutRecepcion(unsigned segundos); // ignored unless greater than 0
    void TimeoutEnvio(unsigned segundos);     // likewise
    void TimeoutConexion(unsigned segundos);  // likewise
    // Bounds the whole request (both attempts), however the server trickles; 0: no bound.
    void LimiteTotal(unsigned segundos) { limiteTotal_ = segundos; }
    void FicheroCA(std::string ruta) { ficheroCA_ = std::move(ruta); }
    void LimiteRespuesta(std::size_t bytes) { limiteRespuesta_ = bytes; }
    void UsarCancelacion(std::shared_ptr<TCancelacion> c) { cancelacion_ = std::move(c); }

    // Success flag; the body of the answer is stored into respuesta also on failure.
    bool Post(const std::string& servidor, const std::string& puerto,
              const std::vector<std::string>& parametros, const std::string& ruta,
              std::string& respuesta);
    // The parameters go into the URL query.
    bool Get(const std::string& servidor, const std::string& puerto,
             const std::vector<std::string>& parametros, const std::string& ruta,
             std::string& respuesta);
    void Cancelar() { cancelacion_->Cancelar(); }

    bool Error() const { return error_; }
    // Status of the failure as decimal text ("404"; "0" when a broken answer had no
    // failing status, even if its header said 200), empty when there was none.
    const std::string& CodigoEstado() const { return codigoEstado_; }
    const std::string& TextoError() const { return textoError_; }
    MotivoFallo Motivo() const { return motivo_; }
    // The time-out that ran out (seconds), when Motivo() is TiempoAgotado.
    unsigned EsperaAgotada() const { return esperaAgotada_; }
    // "host:port" of the proxy the request went through: the explicit one, else the one
    // libcurl takes from the environment; empty when it went straight to the server.
    const std::string& ProxyUsado() const { return proxyUsado_; }
    // The failure was reaching that proxy, not the server behind it.
    bool FalloProxy() const { return falloProxy_; }
    FalloCertificado Certificado() const { return certificado_; }

private:
    struct Intento;
    bool Ejecutar(bool post, const std::string& servidor, const std::string& puerto,
                  const std::vector<std::string>& parametros, const std::string& ruta,
                  std::string& respuesta);
    void Transferir(Intento& intento);
    void Esperar(Intento& intento);

    SumideroProgreso* sumidero_ = nullptr;
    std::string proxy_, proxyUsuario_, proxyClave_;
    std::string proxyUsado_;
    bool seguro_ = false;
    unsigned timeoutConexion_ = kTimeoutDefecto;
    unsigned timeoutEnvio_ = kTimeoutDefecto;
    unsigned timeoutRecepcion_ = kTimeoutDefecto;
    unsigned limiteTotal_ = 0;
    std::chrono::steady_clock::time_point plazo_{};
    std::string ficheroCA_;
    std::size_t limiteRespuesta_ = kLimiteRespuestaDefecto;
    std::shared_ptr<TCancelacion> cancelacion_;

    bool error_ = false;
    std::string codigoEstado_;
    std::string textoError_;
    MotivoFallo motivo_ = MotivoFallo::Ninguno;
    unsigned esperaAgotada_ = 0;
    bool falloProxy_ = false;
    FalloCertificado certificado_ = FalloCertificado::Otro;
};

} // namespace vintara
