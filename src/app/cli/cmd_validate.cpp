// validate NAME: runs the document validation of a justification and prints the shown text
// of every error entry, one per line. Exit 0 without errors, 3 with errors, 1 on failure.
// The file is only read.
#include <filesystem>
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/ModoPresentacion.h"
#include "form/ErroresValidacion.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "server/OperacionesServidor.h"
#include "shell/EspacioTrabajo.h"
#include "shell/NombreSolicitud.h"

namespace vintara::cli {
namespace {

int Validar(Contexto& ctx) {
    // --paper / --telematic fix the submission mode; otherwise it is decided as the window
    // does at opening (the project code, then the server).
    std::optional<bool> modo;
    std::vector<std::string> resto;
    for (const auto& a : ctx.args) {
        if (a == "--paper")
            modo = false;
        else if (a == "--telematic")
            modo = true;
        else
            resto.push_back(a);
    }
    if (resto.size() != 1) {
        ctx.err << "Ús: vintara-cli validate [--paper|--telematic] NOM\n";
        return kUso;
    }
    try {
        const auto doc = DocumentoExistente(ctx, resto[0]);
        if (!doc)
            return kFallo;
        EspacioTrabajo espacio(doc->raiz);
        if (!modo)
            modo = DecidirModoDocumento(espacio, doc->fichero);
        TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero, *modo);
        const TEstadoVentana estado = EstadoAlAbrir(j, *modo, false);
        TListaErrores errores;
        errores.FijarIdioma("cat");
        const TResultadoValidacion r =
            ValidarSolicitud(j, estado, espacio.RutaSolicitudes(), errores);
        for (const auto& e : errores.Entradas())
            ctx.out << e.texto << "\n";
        if (r.avisoSinJustificar)
            ctx.err << TextoSinJustificar << "\n";
        if (errores.Vacia()) {
            ctx.err << TextoValidadaConExito << "\n";
            return kExito;
        }
        return kErroresValidacion;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut validar la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
}

const RegistroComando rValidar("validate", "validate [--paper|--telematic] NOM", Validar);

} // namespace
} // namespace vintara::cli
