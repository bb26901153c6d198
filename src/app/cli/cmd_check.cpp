// check: tells whether an encrypted document belongs to this program and version.
#include <filesystem>
#include <ostream>

#include "app/cli/Comandos.h"
#include "shell/LimpiezaArranque.h"
#include "storage/Documento.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::cli {
namespace {

int Comprobar(Contexto& ctx) {
    // What killed runs left in the workspace (a print's pages among them) goes now, as every
    // other command does; a check of a file alone does not lay out a workspace for it.
    try {
        const EspacioTrabajo espacio(EspacioTrabajo::Elegir(ctx.home));
        std::error_code ec;
        if (std::filesystem::is_directory(espacio.Raiz(), ec))
            LimpiarRestos(espacio);
    } catch (const std::exception&) {
    }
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
