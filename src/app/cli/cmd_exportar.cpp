// export NAME PARTICIPANT [LINE] OUT.{csv,xlsx}: the invoices and payrolls of one expense
// line, or of every line of the participant, with the window's column titles. The document
// is only read.
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/GastosCli.h"
#include "expenses/ExportarGastos.h"

namespace vintara::cli {
namespace {

int Exportar(Contexto& ctx) {
    if (ctx.args.size() != 3 && ctx.args.size() != 4) {
        ctx.err << "Ús: vintara-cli export NOM PARTICIPANT [LÍNIA] SORTIDA.{csv,xlsx}\n";
        return kUso;
    }
    try {
        auto g = AbrirGastos(ctx, ctx.args[0]);
        if (!g || !ElegirParticipante(ctx, g->j, ctx.args[1]))
            return kFallo;
        std::vector<THojaExportada> hojas;
        if (ctx.args.size() == 4) {
            const TLineaGasto* l = ElegirLinea(ctx, g->j, ctx.args[2]);
            if (!l)
                return kFallo;
            hojas = HojasLinea(*l);
        } else {
            hojas = HojasParticipante(g->j.Lineas());
        }
        const auto r = ExportarHojas(hojas, ctx.args.back());
        if (!r) {
            ctx.err << r.error() << "\n";
            return kFallo;
        }
        for (const auto& p : r.valor())
            ctx.out << p.string() << "\n";
        return kExito;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut exportar: " << e.what() << "\n";
        return kFallo;
    }
}

const RegistroComando rExportar("export", "export NOM PARTICIPANT [LÍNIA] SORTIDA.{csv,xlsx}",
                                Exportar);

} // namespace
} // namespace vintara::cli
