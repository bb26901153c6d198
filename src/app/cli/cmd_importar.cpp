// import NAME PARTICIPANT LINE FILE [--map MAPPING] [--skip-invalid]: adds the invoices or
// payrolls of a CSV, XLSX or ODS file to an expense line, each row checked as the entry
// dialog checks it. Rows with errors are listed with their cell; by default they refuse the
// whole import (nothing is written), with --skip-invalid the valid rows go in. Exit 3 when
// rows were refused. MAPPING: a profile saved in the workspace, or "field=Column;...".
// --encoding, --delimiter, --decimal, --date, --header, --sheet and --list override the
// profile; --save-map NAME keeps the profile used in the workspace under that name.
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

// Command-line options and the profile setting each overrides.
constexpr std::pair<std::string_view, std::string_view> kOpciones[] = {
    {"--encoding", "codificacio"}, {"--delimiter", "separador"},
    {"--decimal", "decimal"},      {"--date", "data"},
    {"--header", "capcalera"},     {"--sheet", "full"},
    {"--list", "llista"}};

int Importar(Contexto& ctx) {
    const auto& args = ctx.args;
    const std::optional<std::string> mapa = ctx.Valor("--map"), guardar = ctx.Valor("--save-map");
    const bool omitir = ctx.Tiene("--skip-invalid");
    // A value an option cannot take is a usage error, found before anything is read.
    for (const auto& [opcion, ajuste] : kOpciones) {
        // A scratch profile, discarded on each turn: it only tests whether the setting takes the
        // value. The real profile gets the same values further down, where the result is no longer
        // checked.
        TPerfilImportacion prueba;
        const auto valor = ctx.Valor(opcion);
        if (valor && !AplicarOpcionPerfil(prueba, ajuste, *valor))
            return ErrorUso(ctx, "el valor \"" + *valor + "\" de l'opció " + std::string(opcion) +
                                     " no és vàlid");
    }
    try {
        auto g = AbrirGastos(ctx, args[0], true);
        if (!g)
            return kFallo;
        TPerfilImportacion perfil;
        if (mapa) {
            // A saved profile wins over a mapping: the text is parsed as "field=Column;..." only
            // when no profile is loaded under that name.
            if (auto p = CargarPerfil(g->doc.raiz, *mapa)) {
                perfil = std::move(*p);
            } else {
                auto m = LeerMapeo(*mapa);
                if (!m) {
                    ctx.err << m.error() << "\n";
                    return kFallo;
                }
                // A mapping written on the command line fills in the columns alone; the other
                // settings keep their defaults until the options below are applied.
                perfil.columnas = std::move(m.valor());
            }
        }
        // Applied after the profile is loaded so that the options win: a profile saved with one
        // delimiter and run with --delimiter tab reads the file with tabs.
        for (const auto& [opcion, ajuste] : kOpciones)
            if (const auto valor = ctx.Valor(opcion))
                AplicarOpcionPerfil(perfil, ajuste, *valor);
        // The participant has to be chosen before the line, since ElegirLinea is given only the
        // form and the text of the line.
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
        // Reading and checking come before the line is changed, so a failure in any of these steps
        // returns with the document unsaved.
        auto comprobada = ComprobarImportacion(tabla.valor(), perfil, *linea, g->doc.raiz);
        if (!comprobada) {
            ctx.err << comprobada.error() << "\n";
            return kFallo;
        }
        const TImportacionComprobada& c = comprobada.valor();
        // The profile is stored with the overrides already in it, once the file could be read and
        // checked but before the rows are applied. It therefore stays saved even when row errors
        // then refuse the import.
        if (guardar) {
            perfil.nombre = *guardar;
            GuardarPerfil(g->doc.raiz, perfil);
        }
        // One output line per error, not per row: a row with two wrong cells gives two lines. They
        // are listed in both modes, before it is decided whether anything goes in.
        for (const auto& f : c.filas)
            for (const auto& e : f.errores)
                ctx.out << DescribirError(c, f, e) << "\n";
        const auto aplicado = AplicarImportacion(
            *linea, c, g->bloqueado, omitir ? FilasConErrores::Omitir : FilasConErrores::Rechazar);
        if (!aplicado) {
            ctx.err << aplicado.error() << "\n";
            // The validation exit code is kept for refusals with bad rows in a document that is
            // not blocked; any other refusal is a plain failure.
            return c.Rechazadas() > 0 && !g->bloqueado ? kErroresValidacion : kFallo;
        }
        const int fila = g->j.ParticipanteActual();
        CambioEnGasto(g->j, false);
        // A failure here returns before GuardarSolicitud, so the document file is not rewritten
        // with the new rows.
        if (Estado e = g->j.GuardarParticipant(fila); !e) {
            ctx.err << e.error() << "\n";
            return kFallo;
        }
        // This call comes before the save so that whatever it changes in the form is written with
        // the rows.
        g->j.CostePresentado(fila);
        g->j.GuardarSolicitud(g->doc.fichero);
        const auto files = [](int n) { return std::to_string(n) + (n == 1 ? " fila" : " files"); };
        // The summary goes to the error stream, leaving only the row errors on the output. Five
        // rows imported and one refused read "S'han importat 5 files; 1 fila amb errors no s'ha
        // importat."
        ctx.err << (aplicado.valor() == 1 ? "S'ha importat " : "S'han importat ")
                << files(aplicado.valor());
        if (c.Rechazadas() > 0)
            ctx.err << "; " << files(c.Rechazadas())
                    << (c.Rechazadas() == 1 ? " amb errors no s'ha importat"
                                            : " amb errors no s'han importat");
        ctx.err << ".\n";
        // With --skip-invalid the valid rows are already saved at this point, yet the exit code
        // still tells a script that some were left out.
        return c.Rechazadas() > 0 ? kErroresValidacion : kExito;
    } catch (const ErrorBloqueado&) {
        // A locked document is passed on to the caller instead of being reported as a failed
        // import. This handler must stand before the general one, because the first matching catch
        // is taken.
        throw;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut importar el fitxer: " << e.what() << "\n";
        return kFallo;
    }
}

// The handler indexes args[0] to args[3] without checking their number, relying on the minimum of
// four set here.
const UsoCli kUsoImportar{
    .nombre = "import",
    .sinopsis = {"import NOM PARTICIPANT LÍNIA FITXER [--map CORRESPONDÈNCIA] [--skip-invalid] "
                 "[--encoding utf-8|windows-1252] [--delimiter C|tab] [--decimal ,|.] "
                 "[--date dd/mm/aaaa|aaaa-mm-dd|mm/dd/aaaa] [--header N] [--sheet FULL] "
                 "[--list factures|nomines] [--save-map NOM]"},
    .descripcion =
        "Afegeix a una línia de despesa les factures o nòmines d'un fitxer CSV, XLSX o ODS, cada "
        "fila comprovada com al diàleg d'entrada.\nEls errors s'escriuen amb la seva cel·la. "
        "Si alguna fila té errors no s'importa res (tret de --skip-invalid) i acaba amb el "
        "codi 3.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."},
                   {"PARTICIPANT", "Codi, NIF o número d'ordre de l'empresa participant."},
                   {"LÍNIA", "Número o concepte de la línia de despesa."},
                   {"FITXER", "Fitxer CSV, XLSX o ODS."}},
    .opciones =
        {{"--map", "CORRESPONDÈNCIA",
          "Perfil desat a PerfilsImportacio.txt, o camp=Columna;... (per defecte, columnes amb "
          "els títols de la finestra)."},
         {"--skip-invalid", "", "Importa les files correctes encara que n'hi hagi amb errors."},
         {"--encoding", "CODIFICACIÓ", "utf-8 o windows-1252 (per defecte, detectada)."},
         {"--delimiter", "C", "Separador del CSV: un caràcter o tab (per defecte, detectat)."},
         {"--decimal", "SEPARADOR", "Separador decimal dels imports: , o ."},
         {"--date", "FORMAT", "Format de les dates: dd/mm/aaaa, aaaa-mm-dd o mm/dd/aaaa."},
         {"--header", "N", "Fila dels títols de columna."},
         {"--sheet", "FULL", "Full del llibre (per defecte, el primer)."},
         {"--list", "LLISTA", "factures o nomines, quan la línia té totes dues."},
         {"--save-map", "NOM", "Desa el perfil fet servir amb aquest nom."}},
    .minimo = 4,
    .maximo = 4,
};
const RegistroComando rImportar(kUsoImportar, Importar);

} // namespace
} // namespace vintara::cli
