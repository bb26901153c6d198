// new NAME --from-file PROJECT.xml | new NAME PROJECT_CODE WEB_CODE: creates a justification
// from project data, saved earlier or asked of the configured server, as the new-justification
// dialog and the control panel do. Everything is built in memory first, so a failure leaves
// no document behind.
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/cli/Comandos.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "server/OperacionesServidor.h"
#include "shell/AlmacenSolicitudes.h"
#include "shell/NombreSolicitud.h"
#include "storage/BloqueoFichero.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara::cli {
namespace {

int Nueva(Contexto& ctx) {
    const auto proyectoGuardado = ctx.Valor("--from-file");
    const bool desdeFichero = proyectoGuardado.has_value();
    if (desdeFichero && ctx.args.size() != 1)
        return ErrorUso(ctx, "amb --from-file només s'indica el nom");
    if (!desdeFichero && ctx.args.size() != 3)
        return ErrorUso(ctx, "cal el nom, el codi del projecte i el codi web, o --from-file");
    const auto nombre = NormalizarNombreSolicitud(ctx.args[0]);
    if (!nombre) {
        ctx.err << nombre.error() << "\n";
        return kFallo;
    }
    try {
        EspacioTrabajo espacio(PrepararEspacio(ctx));
        const auto fichero = espacio.Documento(nombre.valor());
        // Held until the new document is written: two commands creating the same name
        // cannot both succeed.
        const TBloqueo bloqueo = TBloqueo::Tomar(fichero, "La sol·licitud " + nombre.valor());
        if (std::filesystem::exists(fichero)) {
            ctx.err << "Existeix una sol·licitud amb aquest nom.\n";
            return kFallo;
        }
        // A journal or recovery copy left under the name by a vanished document is not this
        // one's.
        TAlmacenSolicitudes(espacio.RutaSolicitudes()).LimpiarRestos(nombre.valor());
        std::optional<TXml> recibido;
        if (desdeFichero) {
            recibido = TXml::Leer(LeerFichero(*proyectoGuardado));
        } else {
            recibido = RecuperarDatosProyecto(espacio, ctx.args[1], ctx.args[2]);
            if (!recibido) {
                ctx.err << UltimoError() << "\n";
                return kFallo;
            }
        }
        const TXml proyecto = NormalizarProyecto(*recibido);
        const std::string codigo =
            TextoNodo(BuscarHijo(BuscarHijo(proyecto.Raiz(), "projecte"), "codiproj"));
        // Saved project data cannot reach the server: a call not ending in "19" is paper.
        const bool telematico = DecidirTelematico(codigo, [&](const std::string& c) {
            return !desdeFichero && ConsultarTelematica(espacio, c);
        });
        TJustificacion j = TJustificacion::Nueva(nombre.valor(), proyecto, telematico);
        j.GuardarSolicitud(fichero);
        ctx.out << "Sol·licitud " << nombre.valor() << " creada amb " << j.NumParticipantes()
                << " participants.\n";
    } catch (const ErrorBloqueado&) {
        throw;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut crear la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoNueva{
    .nombre = "new",
    .sinopsis = {"new NOM CODI_PROJECTE CODI_WEB", "new NOM --from-file PROJECTE.xml"},
    .descripcion = "Crea una sol·licitud amb les dades aprovades del projecte, demanades al "
                   "servidor de l'agència o desades abans (fetch).\nSi falla, no queda cap "
                   "document.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."},
                   {"CODI_PROJECTE", "Codi del projecte."},
                   {"CODI_WEB", "Codi web del projecte."}},
    .opciones = {{"--from-file", "PROJECTE.xml",
                  "Dades del projecte desades, en lloc del servidor."}},
    .minimo = 1,
    .maximo = 3,
};
const RegistroComando rNueva(kUsoNueva, Nueva);

} // namespace
} // namespace vintara::cli
