// vintara-cli print NAME [--draft] [--out FILE] [--paper|--telematic]: the PDF of a justification
// (final, or a draft) through the converter; prints the path of the PDF. A document in state
// "PresentadaM" prints as such. Nothing is opened: the path is the result.
#include <exception>
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/OpcionesImpresion.h"
#include "config/DetectarJava.h"
#include "form/Justificacion.h"
#include "operations/ImprimirSolicitud.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara::cli {
namespace {

int Imprimir(Contexto& ctx) {
    const auto o = LeerOpcionesImpresion(ctx, "--out");
    try {
        const auto doc = DocumentoExistente(ctx, o.nombre);
        if (!doc)
            return kFallo;
        TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero,
                                                 ModoImpresion(o, doc->raiz, doc->fichero));
        const TSistemaLocal sistema;
        TEntornoImpresion e{
            .avisoVisor = [] { return TAvisoVisor{}; },
            .detectarJava = [&] { return DetectarJava(sistema, EspacioTrabajo(doc->raiz)); },
            .informar = [&ctx](const std::string& m) { ctx.err << m << "\n"; },
            .error = [&ctx](const std::string& m) { ctx.err << m << "\n"; },
            .conversor = EntornoConversor{sistema},
        };
        e.conversor.informar = [&ctx](const std::string& m) { ctx.err << m << "\n"; };
        const TCarpetasImpresion c = CarpetasImpresion(doc->raiz);
        std::optional<std::filesystem::path> salida;
        if (o.valor)
            salida = std::filesystem::absolute(*o.valor);
        const auto pdf = (!o.borrador && j.Documento().Estado() == EstadoPresentadaM)
                             ? ImprimirSolicitudManual(j, c, e, salida)
                             : ImprimirSolicitud(j, o.borrador, c, e, std::nullopt, salida);
        if (!pdf)
            return kFallo;
        ctx.out << pdf->string() << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut imprimir: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoImprimir{
    .nombre = "print",
    .sinopsis = {"print NOM [--draft] [--out FITXER.pdf] [--paper|--telematic]"},
    .descripcion = "Imprimeix la sol·licitud en PDF amb el conversor Java i n'escriu el camí.\n"
                   "No obre el PDF. Una sol·licitud en estat PresentadaM s'imprimeix com a tal.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .opciones = {kOpcionBorrador,
                 {"--out", "FITXER.pdf", "On s'escriu el PDF (per defecte, a la carpeta PDF)."},
                 kOpcionPaper,
                 kOpcionTelematica},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rImprimir(kUsoImprimir, Imprimir);

} // namespace
} // namespace vintara::cli
