// attach NAME FILE / detach NAME: the attached report (memòria) of a justification, with the
// window's rules; the new `ruta` is saved with the document, and saving removes the files
// of the attachment folder that are no longer the attachment.
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/cli/Comandos.h"
#include "config/DetectarJava.h"
#include "operations/ImprimirSolicitud.h"
#include "printing/AdjuntoMemoria.h"
#include "printing/OpcionMemoriaJava.h"
#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTextoPresentada =
    "La sol·licitud està presentada; cal editar-la abans de canviar l'arxiu adjunt.";

// The document whose attachment changes, held locked from its read to its save.
struct Abierto {
    DocumentoCli doc;
    TBloqueo bloqueo;
    TSolicitud solicitud;
    EspacioTrabajo espacio;
    fs::path carpeta; // its attachment folder
};

// The named document, locked and read; nothing when it is missing or presented (the reason
// on ctx.err), as a presented document's attachment buttons are disabled in the window.
std::optional<Abierto> AbrirSinPresentar(const Contexto& ctx) {
    auto d = DocumentoExistente(ctx, ctx.args[0]);
    if (!d)
        return std::nullopt;
    TBloqueo bloqueo = BloquearDocumento(*d);
    TSolicitud solicitud = TSolicitud::Cargar(d->fichero);
    const std::string estado = solicitud.Estado();
    if (estado == EstadoPresentada || estado == EstadoPresentadaM) {
        ctx.err << kTextoPresentada << "\n";
        return std::nullopt;
    }
    EspacioTrabajo espacio(d->raiz);
    fs::path carpeta = CarpetaAdjuntos(espacio.RutaSolicitudes(), d->nombre);
    return Abierto{std::move(*d), std::move(bloqueo), std::move(solicitud), std::move(espacio),
                   std::move(carpeta)};
}

void Guardar(Abierto& a, const std::string& ruta) {
    a.solicitud.Guardar(a.doc.fichero);
    BorrarFicherosSobrantes(a.carpeta, ruta);
}

int Adjuntar(Contexto& ctx) {
    try {
        auto a = AbrirSinPresentar(ctx);
        if (!a)
            return kFallo;
        const TSistemaLocal sistema;
        TComprobadorAdjunto comprobador;
        comprobador.java = DetectarJava(sistema, a->espacio).value_or(fs::path()).string();
        comprobador.opcionMemoria = OpcionMemoriaJava(sistema);
        comprobador.carpetaJava = a->espacio.Carpeta(IdentidadAplicacion::CarpetaJava);
        const auto r = AdjuntarMemoria(a->carpeta, fs::path(ctx.args[1]), comprobador,
                                       a->solicitud.Campo("ruta"));
        if (!r.cambiado) {
            ctx.err << r.mensaje << "\n";
            return kFallo;
        }
        a->solicitud.PonerCampo("ruta", r.ruta);
        try {
            Guardar(*a, r.ruta);
        } catch (...) {
            // The document does not name the copy: it must not stay behind.
            DeshacerAdjunto(a->carpeta, r.ruta);
            throw;
        }
        ctx.out << r.mensaje << "\n" << r.ruta << "\n";
        return kExito;
    } catch (const ErrorBloqueado&) {
        throw;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut adjuntar el fitxer: " << e.what() << "\n";
        return kFallo;
    }
}

int Desadjuntar(Contexto& ctx) {
    try {
        auto a = AbrirSinPresentar(ctx);
        if (!a)
            return kFallo;
        // Running the command is the user's Yes.
        const auto r = DesadjuntarMemoria(a->carpeta, a->solicitud.Campo("ruta"),
                                          [](std::string_view) { return true; });
        if (!r.cambiado) {
            ctx.err << r.mensaje << "\n";
            return kFallo;
        }
        a->solicitud.PonerCampo("ruta", "");
        a->solicitud.PonerCampo("rutacodificada", "");
        Guardar(*a, "");
        ctx.out << r.mensaje << "\n";
        return kExito;
    } catch (const ErrorBloqueado&) {
        throw;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut treure el fitxer adjunt: " << e.what() << "\n";
        return kFallo;
    }
}

// LeerArgumentos enforces these limits, which is why Adjuntar can use args[0] and args[1] without
// checking the size.
const UsoCli kUsoAdjuntar{
    .nombre = "attach",
    .sinopsis = {"attach NOM FITXER"},
    .descripcion = "Adjunta la memòria en PDF a una sol·licitud, comprovada com a la finestra.\n"
                   "Escriu el missatge i el nom amb què queda desada.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."},
                   {"FITXER", "Memòria en PDF (15 MB com a màxim)."}},
    .minimo = 2,
    .maximo = 2,
};
const UsoCli kUsoDesadjuntar{
    .nombre = "detach",
    .sinopsis = {"detach NOM"},
    .descripcion = "Treu la memòria adjunta d'una sol·licitud.",
    .argumentos = {{"NOM", "Nom de la sol·licitud a la carpeta de documents."}},
    .minimo = 1,
    .maximo = 1,
};
// Constructed during static initialization, which follows the order of definition within a file:
// the usage tables must stay above the objects that refer to them.
const RegistroComando rAdjuntar(kUsoAdjuntar, Adjuntar);
const RegistroComando rDesadjuntar(kUsoDesadjuntar, Desadjuntar);

} // namespace
} // namespace vintara::cli
