/*
 * Reads the global options, finds the command named after them, parses the remaining arguments
 * against that command's UsoCli and runs it. Commands enter the table through static
 * RegistroComando objects in their own files, so adding one needs no change here. The functions
 * between the table and Ejecutar are the shared steps by which commands reach a workspace and a
 * document. A command's return value or exception becomes an exit code in Ejecutar, and main
 * flushes both streams before it returns that code or ends by signal.
 */
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include "app/cli/Comandos.h"
#include "app/cli/SalidaSegura.h"
#include "app/cli/Senales.h"
#include "server/EjecutarConexion.h"
#include "shell/IdiomaEspacio.h"
#include "shell/LimpiezaArranque.h"
#include "shell/NombreSolicitud.h"
#include "storage/BloqueoFichero.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Interrupcion.h"

namespace vintara::cli {
namespace {

// A local static is built on first use, so a command registered during static initialisation finds
// the table ready whatever order the files are initialised in.
std::vector<Comando>& Tabla() {
    static std::vector<Comando> tabla;
    return tabla;
}

} // namespace

// Only the address of uso is kept, so it must live as long as the program, as the namespace-level
// kUso constants do.
RegistroComando::RegistroComando(const UsoCli& uso, FuncionComando funcion) {
    Tabla().push_back({&uso, std::move(funcion)});
}

// Registration order across files isn't fixed by the language, so sorting by name keeps the help
// text stable.
std::vector<Comando> ComandosRegistrados() {
    std::vector<Comando> c = Tabla();
    std::sort(c.begin(), c.end(),
              [](const Comando& a, const Comando& b) { return a.uso->nombre < b.uso->nombre; });
    return c;
}

int ErrorUso(const Contexto& ctx, std::string_view mensaje) {
    ctx.err << TextoErrorUso(ctx.uso, mensaje);
    return kUso;
}

// Prepares the folder before the language is set from it and leftovers are cleared. Callers get
// just the root and build their own EspacioTrabajo on it.
std::filesystem::path PrepararEspacio(const Contexto& ctx) {
    EspacioTrabajo espacio(EspacioTrabajo::Elegir(ctx.home));
    espacio.Preparar();
    FijarIdiomaMensajes(espacio.Raiz());
    // What killed runs left behind (temporary saves, private copies) goes now.
    LimpiarRestos(espacio);
    return espacio.Raiz();
}

// The caller has to keep the returned object for as long as it works on the document.
TBloqueo BloquearDocumento(const DocumentoCli& doc) {
    return TBloqueo::Tomar(doc.fichero, "La sol·licitud " + doc.nombre);
}

// An empty result means the reason is already on ctx.err, so callers just return kFallo. They
// should go on with doc.nombre, the normalised name, and not with the raw argument.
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
    // Five digits are enough for 86400 and keep stoul from overflowing: "00060" gives 60, "000060"
    // is refused. The digit test also stops signs and spaces, which stoul would accept.
    if (texto.empty() || texto.size() > 5 ||
        texto.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long n = std::stoul(texto);
    if (n == 0 || n > 86400)
        return std::nullopt;
    return static_cast<unsigned>(n);
}

int ErrorUsoGeneral(std::ostream& err, const std::string& mensaje) {
    err << vintara::cli::TextoErrorUso(nullptr, mensaje);
    return vintara::cli::kUso;
}

int Ejecutar(int argc, char** argv, std::ostream& out, std::ostream& err) {
    using namespace vintara::cli;
    Contexto ctx{std::nullopt, {}, out, err};
    int i = 1;
    // The loop ends at the first argument without a leading dash, which is the command name.
    // Options after it are the command's own, so --home and --timeout must come before it.
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string opcion = argv[i];
        if (opcion == "--help" || opcion == "-h" || opcion == "--help-all") {
            std::vector<const UsoCli*> usos;
            for (const auto& c : ComandosRegistrados())
                usos.push_back(c.uso);
            out << TextoAyudaGeneral(usos, opcion == "--help-all");
            return kExito;
        }
        if (opcion == "--version" || opcion == "-V") {
            out << "vintara-cli " << vintara::IdentidadAplicacion::VersionPrograma << "\n";
            return kExito;
        }
        if (opcion != "--home" && opcion != "--timeout")
            return ErrorUsoGeneral(err, "l'opció «" + opcion + "» no existeix");
        if (i + 1 >= argc)
            return ErrorUsoGeneral(err, "falta el valor de l'opció «" + opcion + "»");
        if (opcion == "--home") {
            ctx.home = argv[++i];
        } else {
            const auto segundos = LeerSegundos(argv[++i]);
            if (!segundos)
                return ErrorUsoGeneral(
                    err, "--timeout necessita un nombre enter de segons entre 1 i 86400");
            vintara::FijarLimiteConexiones(*segundos);
        }
    }
    if (i >= argc)
        return ErrorUsoGeneral(err, "falta l'ordre");
    const std::string nombre = argv[i++];
    // Kept in a variable because c points into it until the command has run.
    const auto comandos = ComandosRegistrados();
    const auto c = std::find_if(comandos.begin(), comandos.end(),
                                [&](const Comando& x) { return x.uso->nombre == nombre; });
    if (c == comandos.end())
        return ErrorUsoGeneral(err, "l'ordre «" + nombre + "» no existeix");
    auto leidos = LeerArgumentos(*c->uso, std::vector<std::string>(argv + i, argv + argc));
    if (!leidos) {
        err << TextoErrorUso(c->uso, leidos.error());
        return kUso;
    }
    if (leidos.valor().ayuda) {
        out << TextoAyuda(*c->uso);
        return kExito;
    }
    ctx.uso = c->uso;
    // The positionals are moved out first; moving the whole result into ctx.opciones before that
    // would leave nothing reliable to take here.
    ctx.args = std::move(leidos.valor().posicionales);
    ctx.opciones = std::move(leidos.valor());
    // The handlers for ordinary exceptions leave this value alone, so they end in kFallo.
    int codigo = kFallo;
    try {
        codigo = c->funcion(ctx);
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

} // namespace

int main(int argc, char** argv) {
    // Installed before any command runs, so that a signal during one can be seen later through
    // InterrupcionPedida.
    vintara::cli::InstalarSenales();
    // Messages may carry a server's text: control characters never reach the terminal raw.
    // Standard output carries documents as they are; what it prints from outside is
    // escaped where it is printed.
    vintara::cli::FiltroControles filtroErr(std::cerr.rdbuf());
    // The filter is declared before this stream, so it outlives it.
    std::ostream err(&filtroErr);
    // A new stream doesn't inherit the unit buffering of std::cerr, so it's set here to make each
    // message appear at once.
    err.setf(std::ios::unitbuf);
    const int codigo = Ejecutar(argc, argv, std::cout, err);
    // Flushed by hand because ending by a signal would skip the flush of a normal exit and could
    // lose output.
    std::cout.flush();
    err.flush();
    // Without a recorded signal number the interruption is reported only by the exit code.
    if (codigo == vintara::cli::kInterrumpida && vintara::SenalInterrupcion() > 0)
        vintara::cli::TerminarPorSenal(vintara::SenalInterrupcion());
    return codigo;
}
