// import-doc FILE... [--name NAME] [--force]: the panel's "Importar": each document, with the
// attachments folder, journal and recovery copy beside it, into the documents folder. An
// existing document, or one with a pending submission, is only replaced with --force.
#include <ostream>

#include "app/cli/AlmacenCli.h"

namespace vintara::cli {
namespace {

// Answers the store's import questions from the options, without prompting, and remembers any
// refusal so that the command can fail after the import has returned.
class ImportacionCli : public PreguntasImportacion {
public:
    ImportacionCli(const Contexto& ctx, bool forzar, std::optional<std::string> nombre)
        : pendiente_(ctx, forzar), ctx_(ctx), forzar_(forzar), nombre_(std::move(nombre)) {}
    bool ContinuarConPendiente(const std::string& texto) override {
        return pendiente_.ContinuarConPendiente(texto);
    }
    bool Sobreescribir(const std::string& nombre) override {
        // With --name still unused the method says no silently, because NuevoNombre can offer that
        // name next. With --force it says yes, even when --name was given too.
        if (!forzar_ && !nombre_) {
            ctx_.err << "Ja hi ha una sol·licitud amb el nom '" << nombre
                     << "': no s'ha importat (afegiu --force per sobreescriure-la, o --name).\n";
            rechazado_ = true;
        }
        return forzar_;
    }
    // --name once; asked again (the name was taken or not valid), the file is skipped.
    std::optional<std::string> NuevoNombre() override {
        // Moving from an optional leaves it engaged with a moved-from string, so the reset is what
        // makes the name usable only once.
        std::optional<std::string> n = std::move(nombre_);
        nombre_.reset();
        // A refusal already reported by Sobreescribir is not reported again here.
        if (!n && !rechazado_) {
            ctx_.err << "El nom no és vàlid o ja existeix: no s'ha importat.\n";
            rechazado_ = true;
        }
        return n;
    }
    // PendienteCli keeps its own flag for pending submissions, so both have to be consulted.
    bool Rechazado() const { return rechazado_ || pendiente_.Rechazado(); }

private:
    PendienteCli pendiente_;
    const Contexto& ctx_;
    bool forzar_;
    std::optional<std::string> nombre_;
    bool rechazado_ = false;
};

int ImportarDocumento(Contexto& ctx) {
    const auto nombre = ctx.Valor("--name");
    // One name cannot serve several documents: two files with --name end as a usage error before
    // the store is opened.
    if (nombre && ctx.args.size() != 1)
        return ErrorUso(ctx, "--name només es pot fer servir amb un sol fitxer");
    try {
        const TAlmacenSolicitudes almacen = AlmacenCli(ctx);
        const std::vector<std::filesystem::path> ficheros(ctx.args.begin(), ctx.args.end());
        ImportacionCli preguntas(ctx, ctx.Tiene("--force"), nombre);
        const auto r = almacen.Importar(ficheros, preguntas);
        if (!r)
            return RechazoAlmacen(ctx, almacen, r.error());
        // The imported names are written before the refusals are looked at. If one of three files
        // is refused and two go in, those two are listed and the command still fails.
        for (const std::string& n : r.valor())
            ctx.out << n << "\n";
        if (preguntas.Rechazado())
            return kFallo;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut importar la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoImportarDocumento{
    .nombre = "import-doc",
    .sinopsis = {"import-doc FITXER.zef... [--name NOM] [--force]"},
    .descripcion =
        "Importa sol·licituds com «Importar» del tauler, cadascuna amb els adjunts, la "
        "presentació pendent i la còpia de recuperació que té al costat.\nNo sobreescriu cap "
        "sol·licitud sense --force. Escriu els noms importats.",
    .argumentos = {{"FITXER.zef", "Document exportat (.zef o .ZEF)."}},
    .opciones = {{"--name", "NOM", "Nom que pren la sol·licitud si el del fitxer ja existeix."},
                 {"--force", "",
                  "Sobreescriu la sol·licitud que tingui el mateix nom, encara que tingui una "
                  "presentació pendent."}},
    .minimo = 1,
    .maximo = kSinLimite,
};
const RegistroComando rImportarDocumento(kUsoImportarDocumento, ImportarDocumento);

} // namespace
} // namespace vintara::cli
