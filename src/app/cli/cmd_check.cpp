// check: tells whether an encrypted document belongs to this program and version.
#include <ostream>

#include "app/cli/Comandos.h"
#include "storage/Documento.h"

namespace vintara::cli {
namespace {

int Comprobar(Contexto& ctx) {
    if (ctx.args.size() != 1) {
        ctx.err << "Ús: vintara-cli check FITXER\n";
        return kUso;
    }
    try {
        ctx.out << NombreResultado(ComprobarSolicitud(ctx.args[0])) << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No es pot obrir el document " << ctx.args[0] << ": " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const RegistroComando rComprobar("check", "check FITXER", Comprobar);

} // namespace
} // namespace vintara::cli
