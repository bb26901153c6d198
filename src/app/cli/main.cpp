#include <exception>
#include <iostream>
#include <string>

#include "app/cli/Comandos.h"
#include "app/cli/SalidaSegura.h"
#include "app/cli/Senales.h"
#include "server/EjecutarConexion.h"
#include "shell/EspacioTrabajo.h"
#include "shell/LimpiezaArranque.h"
#include "shell/NombreSolicitud.h"
#include "storage/BloqueoFichero.h"
#include "storage/Utilidades/Interrupcion.h"

namespace vintara::cli {
namespace {

std::vector<Comando>& Tabla() {
    static std::vector<Comando> tabla;
    return tabla;
}

void MostrarUso(std::ostream& err) {
    err << "Ús: vintara-cli [--home DIR] [--timeout SEGONS] ORDRE ARGUMENTS...\n"
           "  --timeout: temps màxim de cada intercanvi amb el servidor\nOrdres:\n";
    for (const auto& c : Tabla())
        err << "  " << c.uso << "\n";
}

} // namespace

RegistroComando::RegistroComando(std::string nombre, std::string uso, FuncionComando funcion) {
    Tabla().push_back({std::move(nombre), std::move(uso), std::move(funcion)});
}

const std::vector<Comando>& ComandosRegistrados() {
    return Tabla();
}

std::filesystem::path PrepararEspacio(const Contexto& ctx) {
    EspacioTrabajo espacio(EspacioTrabajo::Elegir(ctx.home));
    espacio.Preparar();
    // What killed runs left behind (temporary saves, private copies) goes now.
    LimpiarRestos(espacio);
    return espacio.Raiz();
}

TBloqueo BloquearDocumento(const DocumentoCli& doc) {
    return TBloqueo::Tomar(doc.fichero, "La sol·licitud " + doc.nombre);
}

std::optional<DocumentoCli> DocumentoExistente(const Contexto& ctx, const std::string& nombre) {
    const auto valido = NormalizarNombreSolicitud(nombre);
    if (!valido) {
        ctx.err << valido.error() << "\n";
        return std::nullopt;
    }
    EspacioTrabajo espacio(PrepararEspacio(ctx));
    DocumentoCli doc{valido.valor(), espacio.Documento(valido.valor()), espacio.Raiz()};
    if (!std::filesystem::exists(doc.fichero)) {
        ctx.err << "No existeix la sol·licitud " << doc.nombre << ".\n";
        return std::nullopt;
    }
    return doc;
}

} // namespace vintara::cli

namespace {

// A whole number of seconds, 1 to one day.
std::optional<unsigned> LeerSegundos(const std::string& texto) {
    if (texto.empty() || texto.size() > 5 ||
        texto.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long n = std::stoul(texto);
    if (n == 0 || n > 86400)
        return std::nullopt;
    return static_cast<unsigned>(n);
}

int Ejecutar(int argc, char** argv, std::ostream& out, std::ostream& err) {
    using namespace vintara::cli;
    Contexto ctx{std::nullopt, {}, out, err};
    int i = 1;
    while (i < argc && (std::string(argv[i]) == "--home" || std::string(argv[i]) == "--timeout")) {
        const std::string opcion = argv[i];
        if (i + 1 >= argc) {
            MostrarUso(err);
            return kUso;
        }
        if (opcion == "--home") {
            ctx.home = argv[i + 1];
        } else {
            const auto segundos = LeerSegundos(argv[i + 1]);
            if (!segundos) {
                err << "--timeout necessita un nombre enter de segons entre 1 i 86400.\n";
                return kUso;
            }
            vintara::FijarLimiteConexiones(*segundos);
        }
        i += 2;
    }
    if (i >= argc) {
        MostrarUso(std::cerr);
        return kUso;
    }
    const std::string nombre = argv[i++];
    for (; i < argc; ++i)
        ctx.args.emplace_back(argv[i]);
    for (const auto& c : ComandosRegistrados()) {
        if (c.nombre != nombre)
            continue;
        int codigo = kFallo;
        try {
            codigo = c.funcion(ctx);
        } catch (const vintara::ErrorBloqueado& e) {
            err << e.what() << "\n";
            codigo = kBloqueada;
        } catch (const std::exception& e) {
            err << e.what() << "\n";
        } catch (...) {
            err << "Error inesperat.\n";
        }
        // A command that finished before noticing the request did its work whole.
        if (codigo != kExito && vintara::InterrupcionPedida()) {
            err << vintara::TextoInterrumpido << "\n";
            return kInterrumpida;
        }
        return codigo;
    }
    err << "Ordre desconeguda: " << nombre << "\n";
    MostrarUso(err);
    return kUso;
}

} // namespace

int main(int argc, char** argv) {
    vintara::cli::InstalarSenales();
    // Messages may carry a server's text: control characters never reach the terminal raw.
    // Standard output carries documents as they are; what it prints from outside is
    // escaped where it is printed.
    vintara::cli::FiltroControles filtroErr(std::cerr.rdbuf());
    std::ostream err(&filtroErr);
    err.setf(std::ios::unitbuf);
    const int codigo = Ejecutar(argc, argv, std::cout, err);
    std::cout.flush();
    err.flush();
    if (codigo == vintara::cli::kInterrumpida && vintara::SenalInterrupcion() > 0)
        vintara::cli::TerminarPorSenal(vintara::SenalInterrupcion());
    return codigo;
}
