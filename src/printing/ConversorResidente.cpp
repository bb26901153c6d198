/*
 * Feeds print jobs to one long-lived child process and replaces it when it has died or when other
 * launch arguments are asked for. Imprimir calls Preparar, sends the output record and the job's
 * own records through EnviarTodo, then waits in LeerRespuesta. Both directions share one Espera,
 * which looks for a cancel or a passed limit while a descriptor is not ready. Roto stays inside
 * this code and leads to one retry at most, while ErrorVintara goes straight to the caller. Parar
 * resets every field, so the next Preparar launches a new process.
 */
#include "printing/ConversorResidente.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "printing/TextosImpresion.h"
#include "printing/TrabajoConversor.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Interrupcion.h"
#include "storage/Utilidades/Procesos.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;

// The converter stopped answering this job (died, or broke the exchange).
struct Roto {};

} // namespace

// The waits of one job: the interface kept alive, a cancel or the time limit honoured.
struct TConversorResidente::Espera {
    TConversorResidente& c;
    const std::function<void()>& alEsperar;
    Reloj::time_point inicio = Reloj::now();
    std::chrono::seconds limite;
    Reloj::time_point ultima = Reloj::now();

    // Both throws come after Parar: a job cut short leaves half a request or an unread answer in
    // the channel, which the next job would otherwise meet.
    void Mirar() {
        if (InterrupcionPedida()) {
            c.Parar();
            throw ErrorVintara(std::string(TextoInterrumpido));
        }
        // A limit of zero seconds or less turns the time check off.
        if (limite.count() > 0 && Reloj::now() - inicio > limite) {
            c.Parar();
            throw ErrorVintara(TextoProgramaSinRespuesta);
        }
        if (alEsperar && Reloj::now() - ultima >= std::chrono::milliseconds(100)) {
            alEsperar();
            ultima = Reloj::now();
        }
    }
    // Waits at most 100 ms, so a silent converter cannot hold up the checks in Mirar. The result
    // of poll is not needed, because the caller simply tries its send or read again.
    void Hasta(int fd, short evento) {
        Mirar();
        pollfd p{fd, evento, 0};
        ::poll(&p, 1, 100);
        if (!c.Vivo())
            throw Roto{};
        Mirar();
    }
};

TConversorResidente::~TConversorResidente() {
    Terminar();
}

bool TConversorResidente::Vivo() {
    if (pid_ <= 0)
        return false;
    int estado = 0;
    // WNOHANG makes this a question, not a wait. When the child has ended, this call also reaps
    // it, so pid_ must be dropped at once: the system may give the number to another process.
    if (::waitpid(pid_, &estado, WNOHANG) != pid_)
        return true;
    pid_ = 0; // gone; its group may still hold a child of it
    Parar();
    return false;
}

void TConversorResidente::Parar() {
    if (pid_ > 0)
        PararGrupo(pid_);
    pid_ = 0;
    for (int* fd : {&entrada_, &salida_})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    leido_.clear();
    clave_.clear();
}

void TConversorResidente::Terminar() {
    if (pid_ > 0 && entrada_ >= 0) {
        // Its input ending between jobs is its sign to leave.
        ::close(entrada_);
        entrada_ = -1;
        // Gives it up to 20 x 50 ms, one second, to leave; Vivo ends the loop early by reaping it.
        for (int i = 0; i < 20 && Vivo(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Parar();
}

int TConversorResidente::Proceso() {
    return Vivo() ? pid_ : 0;
}

void TConversorResidente::Arrancar(const fs::path& java, const fs::path& carpeta,
                                   const std::vector<std::string>& argumentos,
                                   const std::string& clave) {
    const TProcesoLanzado p = Lanzar(java.string(), argumentos, carpeta, true, true);
    pid_ = p.pid;
    entrada_ = p.entrada;
    salida_ = p.salida;
    clave_ = clave;
    leido_.clear();
}

void TConversorResidente::Preparar(const fs::path& java, const fs::path& carpeta,
                                   const std::vector<std::string>& argumentos) {
    // The zero bytes keep the parts apart: the arguments "a", "b" and the single argument "ab"
    // give different keys.
    std::string clave = java.string() + '\0' + carpeta.string();
    for (const auto& a : argumentos)
        clave += '\0' + a;
    if (Vivo() && clave == clave_)
        return;
    Terminar();
    Arrancar(java, carpeta, argumentos, clave);
}

void TConversorResidente::EnviarTodo(std::string_view datos, Espera& espera) {
    while (!datos.empty()) {
        // MSG_NOSIGNAL turns a write to a dead converter into an error, and so into Roto, instead
        // of a SIGPIPE that would by default end the application.
        const ssize_t w = ::send(entrada_, datos.data(), datos.size(), MSG_NOSIGNAL);
        if (w > 0) {
            datos.remove_prefix(static_cast<std::size_t>(w));
            espera.Mirar();
        } else if (w < 0 && (errno == EAGAIN || errno == EINTR))
            espera.Hasta(entrada_, POLLOUT);
        else
            throw Roto{};
    }
}

std::string TConversorResidente::LeerRespuesta(Espera& espera) {
    for (;;) {
        if (const auto fin = leido_.find('\n'); fin != std::string::npos) {
            constexpr std::string_view Cabecera = "respuesta ";
            const std::string linea = leido_.substr(0, fin);
            // At most ten digits are accepted, so stoull below cannot overflow.
            if (!linea.starts_with(Cabecera) ||
                linea.find_first_not_of("0123456789", Cabecera.size()) != std::string::npos ||
                linea.size() == Cabecera.size() || linea.size() > Cabecera.size() + 10)
                throw Roto{};
            const std::size_t n = std::stoull(linea.substr(Cabecera.size()));
            // For "respuesta 5" and a line end, fin is 11, so 17 bytes must have arrived before
            // the five of the body are taken. Until then the header stays in leido_ and is parsed
            // again after each read.
            if (leido_.size() >= fin + 1 + n) {
                std::string r = leido_.substr(fin + 1, n);
                leido_.erase(0, fin + 1 + n);
                return r;
            }
        } else if (leido_.size() > 64)
            throw Roto{};
        char b[65536];
        const ssize_t r = ::read(salida_, b, sizeof b);
        if (r > 0)
            leido_.append(b, static_cast<std::size_t>(r));
        else if (r < 0 && (errno == EAGAIN || errno == EINTR))
            espera.Hasta(salida_, POLLIN);
        else
            throw Roto{};
    }
}

std::string TConversorResidente::Imprimir(const fs::path& java, const fs::path& carpeta,
                                          const std::vector<std::string>& argumentos,
                                          const fs::path& salida, const Trabajo& trabajo,
                                          const std::function<void()>& alEsperar,
                                          std::chrono::seconds limite) {
    // Made once, outside the loop, so limite covers both attempts together.
    Espera espera{*this, alEsperar, Reloj::now(), limite};
    for (int intento = 0;; ++intento) {
        const int antes = Vivo() ? pid_ : 0;
        Preparar(java, carpeta, argumentos);
        // A changed pid means Preparar launched a process for this attempt; that rules out a retry
        // if it breaks.
        const bool nuevo = pid_ != antes;
        try {
            EnviarTodo(RegistroLanzador("salida", salida.string()), espera);
            trabajo([&](std::string_view registro) { EnviarTodo(registro, espera); });
            return LeerRespuesta(espera);
        } catch (const Roto&) {
            Parar();
            // A converter found running may have died between jobs (killed, say): the job
            // goes once to a fresh one. One started for this job that dies has no excuse.
            if (nuevo || intento > 0)
                throw ErrorVintara(std::string(TextosImpresion::ConversorSinResposta));
        }
    }
}

} // namespace vintara
