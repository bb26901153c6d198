#pragma once
// Test helpers for the server exchange: the vintara-agency of this build started on an
// ephemeral loopback port, and a raw loopback HTTP peer whose answers a test scripts byte by
// byte (odd statuses, silence, broken connections, a proxy).
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vintara::test {

class AgenciaPrueba {
public:
    // Starts vintara-agency --host 127.0.0.1 --port 0 with the extra arguments and waits for
    // the port it prints. Throws std::runtime_error when it does not start.
    explicit AgenciaPrueba(const std::vector<std::string>& argumentos = {});
    ~AgenciaPrueba(); // SIGTERM and wait
    AgenciaPrueba(const AgenciaPrueba&) = delete;
    AgenciaPrueba& operator=(const AgenciaPrueba&) = delete;

    int Puerto() const { return puerto_; }
    // What the server logged on stderr so far.
    std::string Registro() const;

private:
    pid_t pid_ = -1;
    int puerto_ = 0;
    std::filesystem::path registro_;
};

// What the raw peer does with one connection.
struct AccionCruda {
    std::string enviar;  // bytes sent back
    bool colgar = false; // after sending, keep the connection open until the peer closes
};

class ServidorCrudo {
public:
    // manejador: receives the request (headers and body, read by Content-Length) and the
    // number of the connection (0, 1, ...).
    using Manejador = std::function<AccionCruda(const std::string& peticion, int conexion)>;
    explicit ServidorCrudo(Manejador manejador);
    ~ServidorCrudo();
    ServidorCrudo(const ServidorCrudo&) = delete;
    ServidorCrudo& operator=(const ServidorCrudo&) = delete;

    int Puerto() const { return puerto_; }
    int Conexiones() const { return conexiones_; }
    std::vector<std::string> Peticiones() const;

    // "HTTP/1.1 <estado>" response with the body and Connection: close.
    static std::string Respuesta(const std::string& estado, const std::string& cuerpo,
                                 const std::string& cabecerasExtra = {});

private:
    void Atender();

    Manejador manejador_;
    int escucha_ = -1;
    int parar_[2] = {-1, -1};
    int puerto_ = 0;
    std::atomic<int> conexiones_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> peticiones_;
    std::thread hilo_;
};

// A port on 127.0.0.1 where nothing listens.
int PuertoCerrado();

} // namespace vintara::test
