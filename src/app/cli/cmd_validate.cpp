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
#include "model/IdiomaMensajes.h"
#include "server/OperacionesServidor.h"
#include "shell/NombreSolicitud.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::cli {
namespace {

// Unlike obtain-code, this takes no lock on the document, since it never saves j.
int Validar(Contexto& ctx) {
    // Empty when neither --paper nor --telematic was given, which leaves the mode to be decided
    // from the document.
    std::optional<bool> modo = ModoIndicado(ctx);
    try {
        const auto doc = DocumentoExistente(ctx, ctx.args[0]);
        if (!doc)
            return kFallo;
        EspacioTrabajo espacio(doc->raiz);
        // An option given by the user wins, and DecidirModoDocumento is then not called at all.
        // From here on modo has a value.
        if (!modo)
            modo = DecidirModoDocumento(espacio, doc->fichero);
        TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero, *modo);
        const TEstadoVentana estado = EstadoAlAbrir(j, *modo, false);
        TListaErrores errores;
        // Must come after DocumentoExistente, which sets the message language through
        // PrepararEspacio, and before the validation that fills the list.
        errores.FijarIdioma(IdiomaMensajes());
        const TResultadoValidacion r =
            ValidarSolicitud(j, estado, espacio.RutaSolicitudes(), errores);
        // Only the error texts go to ctx.out. The notice and the success message go to ctx.err, so
        // an output without lines and exit code 0 mean a valid document.
        for (const auto& e : errores.Entradas())
            ctx.out << e.texto << "\n";
        // This notice doesn't affect the exit code: a document can raise it and still end in
        // kExito if the error list is empty.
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

const UsoCli kUsoValidar{
    .nombre = "validate",
    .sinopsis = {"validate [--paper|--telematic] NOM"},
    .descripcion = "Valida la sol·licitud com «Validar document» i escriu cada error, un per "
                   "línia.\nAcaba amb el codi 3 si hi ha errors. El document només es llegeix.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .opciones = {kOpcionPaper, kOpcionTelematica},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rValidar(kUsoValidar, Validar);

} // namespace
} // namespace vintara::cli
