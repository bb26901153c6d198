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
#include "shell/EspacioTrabajo.h"
#include "shell/NombreSolicitud.h"
#include "storage/BloqueoFichero.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara::cli {
namespace {

constexpr const char* kUsoNueva =
    "Ús: vintara-cli new NOM --from-file PROJECTE.xml | new NOM CODI_PROJECTE CODI_WEB\n";

int Nueva(Contexto& ctx) {
    if (ctx.args.size() != 3) {
        ctx.err << kUsoNueva;
        return kUso;
    }
    const bool desdeFichero = ctx.args[1] == "--from-file";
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
        std::optional<TXml> recibido;
        if (desdeFichero) {
            recibido = TXml::Leer(LeerFichero(ctx.args[2]));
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

const RegistroComando
    rNueva("new", "new NOM --from-file PROJECTE.xml | new NOM CODI_PROJECTE CODI_WEB", Nueva);

} // namespace
} // namespace vintara::cli
