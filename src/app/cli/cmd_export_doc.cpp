// export-doc NAME FOLDER [--force]: the panel's "Exportar": the document, still encrypted, as
// FOLDER/NAME.ZEF with its attachments folder, journal and recovery copy beside it.
#include <ostream>

#include "app/cli/AlmacenCli.h"

namespace vintara::cli {
namespace {

// The panel's overwrite question answered by --force; the save-as dialog has no counterpart.
class ExportacionCli : public PreguntasExportacion {
public:
    explicit ExportacionCli(bool forzar) : forzar_(forzar) {}
    // The path asked about is ignored: --force was read once before the export, so every question
    // gets the same answer.
    bool Sobreescribir(const std::filesystem::path&) override { return forzar_; }
    std::optional<std::filesystem::path> GuardarComo(const std::filesystem::path&) override {
        // The command line has no save-as dialog, so being asked is itself the refusal. The flag
        // is kept because the empty result goes back to the store, not to the command.
        rechazado_ = true;
        return std::nullopt;
    }
    bool rechazado_ = false;

private:
    bool forzar_;
};

int ExportarDocumento(Contexto& ctx) {
    try {
        const TAlmacenSolicitudes almacen = AlmacenCli(ctx);
        if (!NombreExistente(ctx, almacen, ctx.args[0]))
            return kFallo;
        ExportacionCli preguntas(ctx.Tiene("--force"));
        if (Estado e = almacen.Exportar(ctx.args[0], ctx.args[1], preguntas); !e)
            return RechazoAlmacen(ctx, almacen, e.error());
        // A refusal is not an error of the store, so it is tested separately once Exportar has
        // returned without one. The message rebuilds the target path: folder "out" and name "A"
        // give out/A plus the export extension.
        if (preguntas.rechazado_) {
            ctx.err << (std::filesystem::path(ctx.args[1]) / (ctx.args[0] + ExtensionExportacion()))
                           .string()
                    << " ja existeix: no s'ha fet res (afegiu --force per sobreescriure'l).\n";
            return kFallo;
        }
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut exportar la sol·licitud: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoExportarDocumento{
    .nombre = "export-doc",
    .sinopsis = {"export-doc NOM CARPETA [--force]"},
    .descripcion = "Exporta una sol·licitud com «Exportar» del tauler: CARPETA/NOM.ZEF, encara "
                   "xifrada, amb els adjunts, la presentació pendent i la còpia de recuperació.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."},
                   {"CARPETA", "Carpeta on s'exporta."}},
    .opciones = {{"--force", "", "Sobreescriu una exportació que ja hi sigui."}},
    .minimo = 2,
    .maximo = 2,
};
// Static objects of one source file are initialised in the order they are defined, so the usage
// must stay above the registration that receives it.
const RegistroComando rExportarDocumento(kUsoExportarDocumento, ExportarDocumento);

} // namespace
} // namespace vintara::cli
