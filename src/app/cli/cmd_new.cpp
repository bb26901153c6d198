// new NAME --from-file PROJECT.xml: creates a justification from a saved project-data
// answer, as the new-justification dialog does once the server has answered. Everything is
// built in memory first, so a failure leaves no document behind.
#include <filesystem>
#include <ostream>

#include "app/cli/Comandos.h"
#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"
#include "shell/EspacioTrabajo.h"
#include "shell/NombreSolicitud.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara::cli {
namespace {

// Calls whose code ends in "19" before the first "-" are electronic; the others would
// ask the server, which a file-based creation does not reach: they count as paper.
bool TelematicoPorCodigo(const std::string& codigo) {
    const std::string convocatoria = codigo.substr(0, codigo.find('-'));
    return convocatoria.size() >= 2 && convocatoria.substr(convocatoria.size() - 2) == "19";
}

int Nueva(Contexto& ctx) {
    if (ctx.args.size() != 3 || ctx.args[1] != "--from-file") {
        ctx.err << "Ús: vintara-cli new NOM --from-file PROJECTE.xml\n";
        return kUso;
    }
    const auto nombre = NormalizarNombreSolicitud(ctx.args[0]);
    if (!nombre) {
        ctx.err << nombre.error() << "\n";
        return kFallo;
    }
    try {
        EspacioTrabajo espacio(PrepararEspacio(ctx));
        const auto fichero = espacio.Documento(nombre.valor());
        if (std::filesystem::exists(fichero)) {
            ctx.err << "Existeix una sol·licitud amb aquest nom.\n";
            return kFallo;
        }
        const TXml recibido = TXml::Leer(LeerFichero(ctx.args[2]));
        const TXml proyecto = NormalizarProyecto(recibido);
        const std::string codigo =
            TextoNodo(BuscarHijo(BuscarHijo(proyecto.Raiz(), "projecte"), "codiproj"));
        TJustificacion j =
            TJustificacion::Nueva(nombre.valor(), proyecto, TelematicoPorCodigo(codigo));
        j.GuardarSolicitud(fichero);
        ctx.out << "Sol·licitud " << nombre.valor() << " creada amb " << j.NumParticipantes()
                << " participants.\n";
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut crear la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const RegistroComando rNueva("new", "new NOM --from-file PROJECTE.xml", Nueva);

} // namespace
} // namespace vintara::cli
