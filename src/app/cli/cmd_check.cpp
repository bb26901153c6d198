// check: tells whether an encrypted document belongs to this program and version.
#include <ostream>

#include "app/cli/Comandos.h"
#include "storage/Documento.h"

namespace vintara::cli {
namespace {

// Prints the name of whatever result ComprobarSolicitud gives for the file and exits with success
// for each of them, so a script has to read the printed text, not the exit code, to tell a valid
// document from a foreign or older one. Only an exception gives kFallo, with its reason on the
// error stream.
int Comprobar(Contexto& ctx) {
    try {
        ctx.out << NombreResultado(ComprobarSolicitud(ctx.args[0])) << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No es pot obrir el document " << ctx.args[0] << ": " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoComprobar{
    .nombre = "check",
    .sinopsis = {"check FITXER"},
    .descripcion = "Diu si un fitxer és una sol·licitud d'aquest programa i versió.\nEscriu "
                   "SolicitudValida, SolicitudAjena (d'un altre programa) o SolicitudAnterior "
                   "(d'una versió anterior).",
    .argumentos = {{"FITXER", "Document .zef."}},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rComprobar(kUsoComprobar, Comprobar);

} // namespace
} // namespace vintara::cli
