// obtain-code NAME [--resume|--discard]: validation first (errors printed, exit 3), then the
// code is obtained and the data sent as the window's "Obtenir Codi TOLVI" does after
// confirmation. A submission left pending by an earlier run (its outcome unknown) is never
// decided silently: the command explains it and stops until the user chooses --resume (send
// the data again under that code) or --discard (forget it; a new code can then be obtained).
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/ModoPresentacion.h"
#include "app/cli/SalidaSegura.h"
#include "form/ErroresValidacion.h"
#include "form/EstadoVentana.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "model/IdiomaMensajes.h"
#include "operations/PresentarJustificacion.h"
#include "server/TextosServidor.h"
#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"

namespace vintara::cli {
namespace {

int Informar(Contexto& ctx, const TPresentacion& p) {
    if (!p.presentada) {
        ctx.err << p.mensaje << "\n";
        return kFallo;
    }
    ctx.out << Escapado(p.codigo) << "\n";
    ctx.err << p.mensaje << "\n";
    // Accepted, but the document could not say so yet: the journal keeps it.
    return p.pendiente ? kFallo : kExito;
}

int ObtenerCodigoCli(Contexto& ctx) {
    const bool reprender = ctx.Tiene("--resume");
    const bool descartar = ctx.Tiene("--discard");
    try {
        const auto doc = DocumentoExistente(ctx, ctx.args[0]);
        if (!doc)
            return kFallo;
        const TBloqueo bloqueo = BloquearDocumento(*doc);
        EspacioTrabajo espacio(doc->raiz);
        const auto pendiente = PresentacionPendiente(doc->fichero);
        if (pendiente && descartar) {
            DescartarPresentacionPendiente(doc->fichero);
            ctx.err << "S'ha descartat la presentació pendent amb el codi " << pendiente->codigo
                    << ".\n";
            return kExito;
        }
        if ((reprender || descartar) && !pendiente) {
            ctx.err << TextosServidor::SinPresentacionPendiente << "\n";
            return kFallo;
        }
        if (pendiente && !reprender) {
            ctx.err << ExplicacionPendiente(doc->nombre, *pendiente)
                    << "\n\nPer reprendre-la: vintara-cli obtain-code " << doc->nombre
                    << " --resume\nPer descartar-la: vintara-cli obtain-code " << doc->nombre
                    << " --discard\n";
            return kFallo;
        }
        const bool telematico = DecidirModoDocumento(espacio, doc->fichero);
        TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero, telematico);
        TEstadoVentana ventana = EstadoAlAbrir(j, telematico, false);
        if (pendiente) {
            const TPresentacion p =
                ReprendrePresentacion(espacio, doc->fichero, j, ventana, telematico);
            return Informar(ctx, p);
        }
        if (!j.Documento().CodigoZEFOR().empty() || !j.Campo("codZEFOR_S_1").empty()) {
            ctx.err << "Aquesta sol·licitud ja ha obtingut el codi TOLVI amb anterioritat.\n";
            return kFallo;
        }
        TListaErrores errores;
        errores.FijarIdioma(IdiomaMensajes());
        ValidarSolicitud(j, ventana, espacio.RutaSolicitudes(), errores);
        if (!errores.Vacia()) {
            for (const auto& e : errores.Entradas())
                ctx.out << e.texto << "\n";
            return kErroresValidacion;
        }
        return Informar(ctx, ObtenerYEnviarCodigo(espacio, doc->fichero, j, ventana, telematico));
    } catch (const ErrorBloqueado&) {
        throw;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut obtenir el codi: " << e.what() << "\n";
        return kFallo;
    }
}

const UsoCli kUsoObtener{
    .nombre = "obtain-code",
    .sinopsis = {"obtain-code NOM [--resume|--discard]"},
    .descripcion =
        "Valida la sol·licitud, n'obté el codi TOLVI i envia les dades, com «Obtenir Codi "
        "TOLVI».\nEscriu el codi. Amb errors de validació els escriu i acaba amb el codi 3. "
        "Una presentació que una execució interrompuda va deixar pendent s'explica i espera "
        "--resume o --discard.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .opciones = {{"--resume", "", "Torna a enviar les dades amb el codi pendent.", "pendent"},
                 {"--discard", "", "Oblida la presentació pendent.", "pendent"}},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando rObtener(kUsoObtener, ObtenerCodigoCli);

} // namespace
} // namespace vintara::cli
