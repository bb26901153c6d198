// send-form NAME: prints the send form of a justification (UTF-8) and leaves it as
// xml_envio.xml in the workspace.
#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/cli/Comandos.h"
#include "form/Justificacion.h"
#include "form/TablasJustificacion.h"
#include "model/XmlEnvio.h"
#include "shell/NombreSolicitud.h"
#include "storage/EscrituraAtomica.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::cli {
namespace {

int FormularioEnvio(Contexto& ctx) {
    try {
        const auto doc = DocumentoExistente(ctx, ctx.args[0]);
        if (!doc)
            return kFallo;
        EspacioTrabajo espacio(doc->raiz);
        const TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero, false);
        // Written as it is made, to the file and the output together: the participants'
        // texts are read where the grid keeps them and the send form is never held whole.
        std::vector<TTextosEnvio> textos;
        const TTabla& grid = j.Participantes();
        for (int f = 1; f <= j.NumParticipantes(); ++f)
            textos.push_back({grid.Celda(f, cpaFormulario), grid.Celda(f, cpaJustificacion)});
        EscribirFicheroAtomico(espacio.Fichero("xml_envio.xml"), [&](SalidaFichero& fichero) {
            EscribirXmlEnvio(j.DatosEnvio(false), textos, [&](std::string_view p) {
                fichero.Escribir(p);
                ctx.out.write(p.data(), static_cast<std::streamsize>(p.size()));
            });
        });
        ctx.out << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut generar el formulari d'enviament: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoEnvio{
    .nombre = "send-form",
    .sinopsis = {"send-form NOM"},
    .descripcion = "Escriu el formulari d'enviament de la sol·licitud (XML, UTF-8).\nTambé el "
                   "deixa com a xml_envio.xml a la carpeta de treball.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rEnvio(kUsoEnvio, FormularioEnvio);

} // namespace
} // namespace vintara::cli
