// vintara-cli print NAME [--draft] [--out FILE] [--paper|--telematic]: the PDF of a justification
// (final, or a draft) through the converter; prints the path of the PDF. A document in state
// "PresentadaM" prints as such. Nothing is opened: the path is the result.
#include <exception>
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/OpcionesImpresion.h"
#include "app/cli/SolicitudAImprimir.h"
#include "config/DetectarJava.h"
#include "operations/ImprimirSolicitud.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara::cli {
namespace {

constexpr OpcionCli kOpcionSalida{"--out", "FITXER.pdf",
                                  "On s'escriu el PDF (per defecte, a la carpeta PDF)."};

int Imprimir(Contexto& ctx) {
    // Read outside the try: an exception thrown here reaches the handler in main.cpp and lacks the
    // "No s'ha pogut imprimir" prefix.
    const auto o = LeerOpcionesImpresion(ctx, kOpcionSalida.nombre);
    try {
        auto s = AbrirSolicitudAImprimir(ctx, o);
        if (!s)
            return kFallo;
        // Declared before e because the detectarJava lambda holds a reference to it, and to s.
        // Both must live until the print call returns.
        const TSistemaLocal sistema;
        // Information and errors both go to ctx.err, so ctx.out carries only the path and a script
        // can capture it directly.
        TEntornoImpresion e{
            .avisoVisor = [] { return TAvisoVisor{}; },
            .detectarJava = [&] { return DetectarJava(sistema, EspacioTrabajo(s->doc.raiz)); },
            .informar = [&ctx](const std::string& m) { ctx.err << m << "\n"; },
            .error = [&ctx](const std::string& m) { ctx.err << m << "\n"; },
            .conversor = EntornoConversor{sistema},
        };
        // The conversor member is built from sistema alone, so its own message callback has to be
        // set afterwards, before the print call uses it.
        e.conversor.informar = [&ctx](const std::string& m) { ctx.err << m << "\n"; };
        // Stays empty without --out, which leaves the choice of place to the print operation. A
        // relative path is resolved against the current directory: run from /tmp, "--out a.pdf"
        // becomes /tmp/a.pdf.
        std::optional<std::filesystem::path> salida;
        if (o.valor)
            salida = std::filesystem::absolute(*o.valor);
        // The manual call takes no draft flag, so o.borrador counts only in the other branch. An
        // empty result from either is a failure, and then no path is written.
        const auto pdf =
            s->manual ? ImprimirSolicitudManual(s->j, s->carpetas, e, salida)
                      : ImprimirSolicitud(s->j, o.borrador, s->carpetas, e, std::nullopt, salida);
        if (!pdf)
            return kFallo;
        ctx.out << pdf->string() << "\n";
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut imprimir: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoImprimir =
    UsoImpresion("print", "print NOM [--draft] [--out FITXER.pdf] [--paper|--telematic]",
                 "Imprimeix la sol·licitud en PDF amb el conversor Java i n'escriu el camí.\n"
                 "No obre el PDF. Una sol·licitud en estat PresentadaM s'imprimeix com a tal.",
                 kOpcionSalida);
const RegistroComando rImprimir(kUsoImprimir, Imprimir);

} // namespace
} // namespace vintara::cli
