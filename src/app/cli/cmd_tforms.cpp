// vintara-cli tforms NAME [--draft] [--code CODE] [--paper|--telematic]: the print document of a
// justification as its T-FORMS text (Windows-1252), exactly as the converter and the
// send-data request receive it.
#include <exception>
#include <ostream>
#include <string_view>

#include "app/cli/Comandos.h"
#include "app/cli/OpcionesImpresion.h"
#include "app/cli/SolicitudAImprimir.h"
#include "operations/ConstruirImpreso.h"

namespace vintara::cli {
namespace {

constexpr OpcionCli kOpcionCodigo{"--code", "CODI", "Codi TOLVI que porta l'imprès."};

int TForms(Contexto& ctx) {
    const auto o = LeerOpcionesImpresion(ctx, kOpcionCodigo.nombre);
    try {
        auto s = AbrirSolicitudAImprimir(ctx, o);
        if (!s)
            return kFallo;
        const TCarpetasImpresion& c = s->carpetas;
        const TOrigenImpreso origen{LectorPlantillasCifradas(c.plantillas, c.clave), c.solicitudes};
        const ModoImpreso modo = o.borrador ? ModoImpreso::Borrador : ModoImpreso::Definitivo;
        const std::string codigo = o.valor.value_or("");
        // Each page goes out as soon as it is made: neither the pages nor the text are held.
        TEscritorTForms escritor([&ctx](std::string_view p) {
            ctx.out.write(p.data(), static_cast<std::streamsize>(p.size()));
        });
        if (s->manual)
            EscribirImpresoManual(s->j, origen, modo, codigo, escritor);
        else
            EscribirImpreso(s->j, origen, modo, codigo, escritor);
        escritor.Terminar();
        ctx.out.flush();
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut construir l'imprès: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoTForms =
    UsoImpresion("tforms", "tforms NOM [--draft] [--code CODI] [--paper|--telematic]",
                 "Escriu el document d'impressió (T-FORMS, Windows-1252) de la sol·licitud, "
                 "tal com el reben el conversor i l'enviament de dades.",
                 kOpcionCodigo);
const RegistroComando rTForms(kUsoTForms, TForms);

} // namespace
} // namespace vintara::cli
