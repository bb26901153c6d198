// vintara-agency: answers the application's four form-encoded POST requests from the fixture
// projects, stores what it receives and logs one line per request on stderr.
//
//   vintara-agency [--host 127.0.0.1] [--port 8766] [--data DIR] [--projects DIR]
//                  [--min-version 2.3] [--deny VALUE]... [--cert FILE --key FILE]
//   vintara-agency --help | --version
//
// --port 0 picks a free port. The port listened on is printed on stdout as the first line,
// so that a test can start the server and read where it is.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "CatalogoProyectos.h"
#include "TAgencia.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Errores.h"

namespace {

using namespace vintara::agencia;

struct Opciones {
    std::string host = "127.0.0.1";
    int puerto = 8766;
    std::string proyectos = VINTARA_AGENCY_PROJECTES;
    std::string certificado, clave;
    OpcionesAgencia agencia;
};

void Uso(std::ostream& salida) {
    salida << "Ús: vintara-agency [--host H] [--port N] [--data DIR] [--projects DIR]\n"
              "                    [--min-version V] [--deny VALOR]... [--cert F --key F]\n"
              "       vintara-agency --help | --version\n";
}

bool LeerOpciones(int argc, char** argv, Opciones& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string v = argv[++i];
        if (a == "--host")
            o.host = v;
        else if (a == "--port") {
            try {
                std::size_t fin = 0;
                o.puerto = std::stoi(v, &fin);
                if (fin != v.size() || o.puerto < 0 || o.puerto > 65535)
                    return false;
            } catch (const std::exception&) {
                return false;
            }
        } else if (a == "--data")
            o.agencia.carpetaDatos = v;
        else if (a == "--projects")
            o.proyectos = v;
        else if (a == "--min-version")
            o.agencia.versionMinima = v;
        else if (a == "--deny")
            o.agencia.denegados.insert(v);
        else if (a == "--cert")
            o.certificado = v;
        else if (a == "--key")
            o.clave = v;
        else
            return false;
    }
    return o.certificado.empty() == o.clave.empty();
}

std::mutex mutexRegistro;

void Registrar(const httplib::Request& req, int estado, const std::string& nota) {
    std::lock_guard lock(mutexRegistro);
    std::cerr << req.remote_addr << " " << req.method << " " << req.path << " " << estado << " "
              << req.body.size() << "B " << nota << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        Uso(std::cout);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "vintara-agency " << vintara::IdentidadAplicacion::VersionPrograma << "\n";
        return 0;
    }
    Opciones o;
    if (!LeerOpciones(argc, argv, o)) {
        Uso(std::cerr);
        return 2;
    }

    // Signals are taken by one thread that stops the server, so the listener ends cleanly.
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<TAgencia> agencia;
    try {
        agencia = std::make_unique<TAgencia>(CatalogoProyectos::Cargar(o.proyectos), o.agencia);
    } catch (const std::exception& e) {
        std::cerr << "vintara-agency: " << e.what() << "\n";
        return 1;
    }

    std::unique_ptr<httplib::Server> servidor;
    if (!o.certificado.empty()) {
        auto ssl = std::make_unique<httplib::SSLServer>(o.certificado.c_str(), o.clave.c_str());
        if (!ssl->is_valid()) {
            std::cerr << "vintara-agency: no es pot carregar el certificat o la clau\n";
            return 1;
        }
        servidor = std::move(ssl);
    } else {
        servidor = std::make_unique<httplib::Server>();
    }
    servidor->set_payload_max_length(std::size_t{64} * 1024 * 1024);
    // The library's default also sets SO_REUSEPORT, with which a second server on a taken
    // port starts silently and shares (steals) its requests: only SO_REUSEADDR here, so a
    // taken port is refused at bind.
    servidor->set_socket_options([](socket_t s) {
        int si = 1;
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&si), sizeof si);
    });

    // The body is read here rather than by the library: Debian's compiled cpp-httplib refuses
    // form-encoded bodies over 8 KiB, and a real submission carries the whole print document.
    servidor->Post(".*", [&](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& lector) {
        std::string cuerpo;
        lector([&](const char* datos, std::size_t n) {
            cuerpo.append(datos, n);
            return true;
        });
        RespuestaAgencia r;
        try {
            r = agencia->Atender(req.path, cuerpo);
        } catch (const std::exception& e) {
            r.estado = 500;
            r.cuerpo = "ERROR intern";
            r.nota = std::string("excepció: ") + e.what();
        }
        res.status = r.estado;
        res.set_content(r.cuerpo, r.tipo.c_str());
        Registrar(req, r.estado, r.nota);
    });
    auto noPermitido = [](const httplib::Request& req, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "POST");
        res.set_content("Només POST", "text/plain; charset=UTF-8");
        Registrar(req, 405, "mètode no admès");
    };
    servidor->Get(".*", noPermitido);
    servidor->Put(".*", noPermitido);
    servidor->Delete(".*", noPermitido);

    const int puerto = o.puerto == 0 ? servidor->bind_to_any_port(o.host)
                                     : (servidor->bind_to_port(o.host, o.puerto) ? o.puerto : -1);
    if (puerto <= 0) {
        std::cerr << "vintara-agency: no es pot escoltar a " << o.host << ":" << o.puerto
                  << " (el port ja és en ús o l'adreça no és vàlida)\n";
        return 1;
    }
    std::cout << puerto << std::endl;
    std::cerr << "vintara-agency: " << (o.certificado.empty() ? "http" : "https") << "://" << o.host
              << ":" << puerto << "/ amb " << o.proyectos << std::endl;

    std::thread vigia([&] {
        int senal = 0;
        sigwait(&senales, &senal);
        servidor->stop();
    });
    const bool ok = servidor->listen_after_bind();
    // When listening ended on its own, the watcher still waits: wake it (a signal still
    // pending at exit is harmless, since it stays blocked).
    kill(getpid(), SIGTERM);
    vigia.join();
    return ok ? 0 : 1;
}
