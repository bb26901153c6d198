// export NAME PARTICIPANT [LINE] OUT.{csv,xlsx}: the invoices and payrolls of one expense
// line, or of every line of the participant, with the window's column titles. The document
// is only read.
#include <ostream>

#include "app/cli/Comandos.h"
#include "app/cli/GastosCli.h"
#include "expenses/ExportarGastos.h"

namespace vintara::cli {
namespace {

// Opens the document, selects the participant, collects the sheets of one line or of all its
// lines, and hands them to ExportarHojas, whose written paths go to standard output. Messages go
// to the error stream, so the output can be piped as a list of files.
int Exportar(Contexto& ctx) {
    try {
        auto g = AbrirGastos(ctx, ctx.args[0]);
        // The participant has to be selected in g->j first: ElegirLinea and Lineas() below are not
        // told which one is meant.
        if (!g || !ElegirParticipante(ctx, g->j, ctx.args[1]))
            return kFallo;
        std::vector<THojaExportada> hojas;
        // The optional line sits in the middle, so the count decides: with three arguments args[2]
        // is the output, with four it is the line. args.back() is the output in both cases.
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
        // One export can write several files: two lists to CSV give two paths, one per line.
        for (const auto& p : r.valor())
            ctx.out << p.string() << "\n";
        return kExito;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut exportar: " << e.what() << "\n";
        return kFallo;
    }
}

const UsoCli kUsoExportar{
    .nombre = "export",
    .sinopsis = {"export NOM PARTICIPANT [LÍNIA] SORTIDA.{csv,xlsx}"},
    .descripcion = "Exporta les factures i nòmines d'una línia de despesa, o de totes les de "
                   "l'empresa participant, amb els títols de columna de la finestra.\nUn CSV de "
                   "dues llistes s'escriu com a SORTIDA_factures.csv i SORTIDA_nomines.csv.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."},
                   {"PARTICIPANT", "Codi, NIF o número d'ordre de l'empresa participant."},
                   {"LÍNIA", "Número o concepte de la línia de despesa."},
                   {"SORTIDA", "Fitxer .csv o .xlsx que s'escriu."}},
    .minimo = 3,
    .maximo = 4,
};
const RegistroComando rExportar(kUsoExportar, Exportar);

} // namespace
} // namespace vintara::cli
