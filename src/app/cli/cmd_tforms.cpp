// vintara-cli tforms NAME [--draft] [--code CODE] [--paper|--telematic]: the print document of a
// justification as its T-FORMS text (Windows-1252), exactly as the converter and the
// send-data request receive it.
#include <exception>
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/OpcionesImpresion.h"
#include "form/Justificacion.h"
#include "printing/ConstruirImpreso.h"
#include "printing/ImprimirSolicitud.h"

namespace vintara::cli {
namespace {

int TForms(Contexto& ctx) {
    const auto o = LeerOpcionesImpresion(ctx.args, "--code");
    if (!o) {
        ctx.err << "Ús: vintara-cli tforms NOM [--draft] [--code CODI] [--paper|--telematic]\n";
        return kUso;
    }
    try {
        const auto doc = DocumentoExistente(ctx, o->nombre);
        if (!doc)
            return kFallo;
        TJustificacion j = TJustificacion::Abrir(doc->nombre, doc->fichero,
                                                 ModoImpresion(*o, doc->raiz, doc->fichero));
        const TCarpetasImpresion c = CarpetasImpresion(doc->raiz);
        const TOrigenImpreso origen{LectorPlantillasCifradas(c.plantillas, c.clave), c.solicitudes};
        const ModoImpreso modo = o->borrador ? ModoImpreso::Borrador : ModoImpreso::Definitivo;
        const std::string codigo = o->valor.value_or("");
        const bool manual = !o->borrador && j.Documento().Estado() == EstadoPresentadaM;
        const TXMLTFORMS t = manual ? ConstruirImpresoManual(j, origen, modo, codigo)
                                    : ConstruirImpreso(j, origen, modo, codigo);
        ctx.out << t.SerializarTForms(0);
        ctx.out.flush();
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut construir l'imprès: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const RegistroComando rTForms("tforms", "tforms NOM [--draft] [--code CODI] [--paper|--telematic]",
                              TForms);

} // namespace
} // namespace vintara::cli
