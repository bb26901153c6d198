// vintara-cli tforms NAME [--draft] [--code CODE] [--paper|--telematic]: the print document of a
// justification as its T-FORMS text (Windows-1252), exactly as the converter and the
// send-data request receive it.
#include <exception>
#include <ostream>
#include <string_view>

#include "app/cli/Comandos.h"
#include "app/cli/OpcionesImpresion.h"
#include "form/Justificacion.h"
#include "operations/ConstruirImpreso.h"
#include "operations/ImprimirSolicitud.h"

namespace vintara::cli {
namespace {

int TForms(Contexto& ctx) {
    const auto o = LeerOpcionesImpresion(ctx, "--code");
    try {
        const auto doc = DocumentoExistente(ctx, o.nombre);
        if (!doc)
            return kFallo;
        TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero,
                                                 ModoImpresion(o, doc->raiz, doc->fichero));
        const TCarpetasImpresion c = CarpetasImpresion(doc->raiz);
        const TOrigenImpreso origen{LectorPlantillasCifradas(c.plantillas, c.clave), c.solicitudes};
        const ModoImpreso modo = o.borrador ? ModoImpreso::Borrador : ModoImpreso::Definitivo;
        const std::string codigo = o.valor.value_or("");
        const bool manual = !o.borrador && j.Documento().Estado() == EstadoPresentadaM;
        // Each page goes out as soon as it is made: neither the pages nor the text are held.
        TEscritorTForms escritor([&ctx](std::string_view p) {
            ctx.out.write(p.data(), static_cast<std::streamsize>(p.size()));
        });
        if (manual)
            EscribirImpresoManual(j, origen, modo, codigo, escritor);
        else
            EscribirImpreso(j, origen, modo, codigo, escritor);
        escritor.Terminar();
        ctx.out.flush();
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut construir l'imprès: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoTForms{
    .nombre = "tforms",
    .sinopsis = {"tforms NOM [--draft] [--code CODI] [--paper|--telematic]"},
    .descripcion = "Escriu el document d'impressió (T-FORMS, Windows-1252) de la sol·licitud, "
                   "tal com el reben el conversor i l'enviament de dades.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .opciones = {kOpcionBorrador,
                 {"--code", "CODI", "Codi TOLVI que porta l'imprès."},
                 kOpcionPaper,
                 kOpcionTelematica},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rTForms(kUsoTForms, TForms);

} // namespace
} // namespace vintara::cli
