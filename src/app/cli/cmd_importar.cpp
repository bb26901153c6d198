// import NAME PARTICIPANT LINE FILE [--map MAPPING] [--skip-invalid]: adds the invoices or
// payrolls of a CSV, XLSX or ODS file to an expense line, each row checked as the entry
// dialog checks it. Rows with errors are listed with their cell; by default they refuse the
// whole import (nothing is written), with --skip-invalid the valid rows go in. Exit 3 when
// rows were refused. MAPPING: a profile saved in the workspace, or "field=Column;...".
// --encoding, --delimiter, --decimal, --date, --header, --sheet and --list override the
// profile; --save-map NAME keeps the profile used in the workspace under that name.
#include <algorithm>
#include <ostream>
#include <string_view>
#include <utility>

#include "app/cli/Comandos.h"
#include "app/cli/GastosCli.h"
#include "expenses/AplicarImportacion.h"
#include "expenses/ComprobarImportacion.h"
#include "expenses/LeerFicheroImportado.h"
#include "form/ValidacionJustificacion.h"

namespace vintara::cli {
namespace {

constexpr const char* kUsoImportar =
    "import NOM PARTICIPANT LÍNIA FITXER [--map CORRESPONDÈNCIA] [--skip-invalid] "
    "[--encoding utf-8|windows-1252] [--delimiter C|tab] [--decimal ,|.] "
    "[--date dd/mm/aaaa|aaaa-mm-dd|mm/dd/aaaa] [--header N] [--sheet FULL] "
    "[--list factures|nomines] [--save-map NOM]";

// Command-line options and the profile setting each overrides.
constexpr std::pair<std::string_view, std::string_view> kOpciones[] = {
    {"--encoding", "codificacio"}, {"--delimiter", "separador"},
    {"--decimal", "decimal"},      {"--date", "data"},
    {"--header", "capcalera"},     {"--sheet", "full"},
    {"--list", "llista"}};

int Importar(Contexto& ctx) {
    std::vector<std::string> args;
    std::optional<std::string> mapa, guardar;
    std::vector<std::pair<std::string, std::string>> opciones;
    bool omitir = false;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& a = ctx.args[i];
        const bool conValor = i + 1 < ctx.args.size();
        const auto opcion = std::find_if(std::begin(kOpciones), std::end(kOpciones),
                                         [&](const auto& o) { return o.first == a; });
        if (a == "--map" && conValor)
            mapa = ctx.args[++i];
        else if (a == "--save-map" && conValor)
            guardar = ctx.args[++i];
        else if (opcion != std::end(kOpciones) && conValor)
            opciones.push_back({a, ctx.args[++i]});
        else if (a == "--skip-invalid")
            omitir = true;
        else
            args.push_back(a);
    }
    if (args.size() != 4) {
        ctx.err << "Ús: vintara-cli " << kUsoImportar << "\n";
        return kUso;
    }
    try {
        auto g = AbrirGastos(ctx, args[0]);
        if (!g)
            return kFallo;
        TPerfilImportacion perfil;
        if (mapa) {
            if (auto p = CargarPerfil(g->doc.raiz, *mapa)) {
                perfil = std::move(*p);
            } else {
                auto m = LeerMapeo(*mapa);
                if (!m) {
                    ctx.err << m.error() << "\n";
                    return kFallo;
                }
                perfil.columnas = std::move(m.valor());
            }
        }
        for (const auto& par : opciones) {
            // Plain references: clang 14 cannot capture a structured binding in a lambda.
            const auto& opcion = par.first;
            const auto& valor = par.second;
            const auto o = std::find_if(std::begin(kOpciones), std::end(kOpciones),
                                        [&](const auto& x) { return x.first == opcion; });
            if (!AplicarOpcionPerfil(perfil, o->second, valor)) {
                ctx.err << "El valor \"" << valor << "\" de l'opció " << opcion
                        << " no és vàlid.\n";
                return kUso;
            }
        }
        if (!ElegirParticipante(ctx, g->j, args[1]))
            return kFallo;
        TLineaGasto* linea = ElegirLinea(ctx, g->j, args[2]);
        if (!linea)
            return kFallo;
        auto bytes = LeerBytesImportacion(args[3]);
        if (!bytes) {
            ctx.err << bytes.error() << "\n";
            return kFallo;
        }
        auto tabla = LeerTablaImportada(bytes.valor(), args[3], perfil);
        if (!tabla) {
            ctx.err << tabla.error() << "\n";
            return kFallo;
        }
        auto comprobada = ComprobarImportacion(tabla.valor(), perfil, *linea, g->doc.raiz);
        if (!comprobada) {
            ctx.err << comprobada.error() << "\n";
            return kFallo;
        }
        const TImportacionComprobada& c = comprobada.valor();
        if (guardar) {
            perfil.nombre = *guardar;
            GuardarPerfil(g->doc.raiz, perfil);
        }
        for (const auto& f : c.filas)
            for (const auto& e : f.errores)
                ctx.out << DescribirError(c, f, e) << "\n";
        const auto aplicado = AplicarImportacion(
            *linea, c, g->bloqueado, omitir ? FilasConErrores::Omitir : FilasConErrores::Rechazar);
        if (!aplicado) {
            ctx.err << aplicado.error() << "\n";
            return c.Rechazadas() > 0 && !g->bloqueado ? kErroresValidacion : kFallo;
        }
        const int fila = g->j.ParticipanteActual();
        CambioEnGasto(g->j, false);
        if (Estado e = g->j.GuardarParticipant(fila); !e) {
            ctx.err << e.error() << "\n";
            return kFallo;
        }
        g->j.CostePresentado(fila);
        g->j.GuardarSolicitud(g->doc.fichero);
        const auto files = [](int n) { return std::to_string(n) + (n == 1 ? " fila" : " files"); };
        ctx.err << (aplicado.valor() == 1 ? "S'ha importat " : "S'han importat ")
                << files(aplicado.valor());
        if (c.Rechazadas() > 0)
            ctx.err << "; " << files(c.Rechazadas())
                    << (c.Rechazadas() == 1 ? " amb errors no s'ha importat"
                                            : " amb errors no s'han importat");
        ctx.err << ".\n";
        return c.Rechazadas() > 0 ? kErroresValidacion : kExito;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut importar el fitxer: " << e.what() << "\n";
        return kFallo;
    }
}

const RegistroComando rImportar("import", kUsoImportar, Importar);

} // namespace
} // namespace vintara::cli
