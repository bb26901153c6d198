// The HTTP layer as a whole (status line, headers, lengths, chunks, redirects, the body),
// through libcurl from a loopback server that answers each request with the fuzzer's bytes
// and closes: every answer ends in a body or a failure with its reason, within the bounds
// set for the exchange, never a crash or a hang.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "CarpetaFuzz.h"
#include "server/EjecutarConexion.h"
#include "server/tfConexion.h"

namespace {

class ServidorBucle {
public:
    ServidorBucle() {
        for (const char* v :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t l = sizeof a;
        if (escucha_ < 0 || ::bind(escucha_, reinterpret_cast<sockaddr*>(&a), l) != 0 ||
            ::listen(escucha_, 8) != 0 ||
            ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&a), &l) != 0)
            std::abort();
        puerto_ = ntohs(a.sin_port);
        std::thread([this] { Atender(); }).detach();
    }
    int Puerto() const { return puerto_; }
    void Responder(std::string respuesta) {
        std::lock_guard<std::mutex> g(m_);
        respuesta_ = std::move(respuesta);
    }

private:
    // One request at a time: read what the client sends until it pauses, answer, close.
    void Atender() {
        for (;;) {
            const int c = ::accept(escucha_, nullptr, nullptr);
            if (c < 0)
                continue;
            char buf[4096];
            pollfd p{c, POLLIN, 0};
            std::string peticion;
            while (::poll(&p, 1, 50) > 0) {
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                peticion.append(buf, static_cast<std::size_t>(n));
                if (peticion.find("\r\n\r\n") != std::string::npos && peticion.size() > 4 &&
                    peticion.find("Expect:") == std::string::npos)
                    break;
            }
            std::string r;
            {
                std::lock_guard<std::mutex> g(m_);
                r = respuesta_;
            }
            std::size_t enviado = 0;
            while (enviado < r.size()) {
                const ssize_t n = ::send(c, r.data() + enviado, r.size() - enviado, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                enviado += static_cast<std::size_t>(n);
            }
            ::shutdown(c, SHUT_WR);
            ::close(c);
        }
    }

    int escucha_ = -1;
    int puerto_ = 0;
    std::mutex m_;
    std::string respuesta_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static ServidorBucle servidor;
    servidor.Responder(std::string(vintara::fuzz::Texto(datos, largo)));
    vintara::tfConexion c;
    c.servidor = "127.0.0.1";
    c.puerto = std::to_string(servidor.Puerto());
    c.ruta = "/servlet/obtener";
    c.parametros = {"proyecto=IND12-0001", "nif=B12345674"};
    c.timeoutConexion = 2;
    c.timeoutRecepcion = 2;
    c.limiteTotal = 3;
    vintara::EjecutarConexion(c);
    // A body is never made up: it is not empty, carries no failure and is no longer than what
    // the server sent.
    if (c.respuesta &&
        (c.respuesta->empty() || !c.codigoError.empty() || c.respuesta->size() > largo))
        std::abort();
    return 0;
}
