// send-form NAME: prints the send form of a justification (UTF-8) and leaves it as
// xml_envio.xml in the workspace.
#include <filesystem>
#include <ostream>

#include "app/cli/Comandos.h"
#include "form/Justificacion.h"
#include "model/XmlEnvio.h"
#include "shell/EspacioTrabajo.h"
#include "shell/NombreSolicitud.h"
#include "storage/EscrituraAtomica.h"

namespace vintara::cli {
namespace {

int FormularioEnvio(Contexto& ctx) {
    if (ctx.args.size() != 1) {
        ctx.err << "Ús: vintara-cli send-form NOM\n";
        return kUso;
    }
    try {
        const auto doc = DocumentoExistente(ctx, ctx.args[0]);
        if (!doc)
            return kFallo;
        EspacioTrabajo espacio(doc->raiz);
        const TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero, false);
        const std::string texto = GenerarXmlEnvio(j.DatosEnvio());
        EscribirFicheroAtomico(espacio.Fichero("xml_envio.xml"), texto);
        ctx.out << texto << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut generar el formulari d'enviament: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const RegistroComando rEnvio("send-form", "send-form NOM", FormularioEnvio);

} // namespace
} // namespace vintara::cli
