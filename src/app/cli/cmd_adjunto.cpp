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
#include "shell/NombreSolicitud.h"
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

struct Abierto {
    EspacioTrabajo espacio;
    std::string nombre;
    fs::path fichero;
};

// The named document of the workspace, or a message on ctx.err.
std::optional<Abierto> AbrirDocumento(Contexto& ctx, const std::string& texto) {
    const auto nombre = NormalizarNombreSolicitud(texto);
    if (!nombre) {
        ctx.err << nombre.error() << "\n";
        return std::nullopt;
    }
    Abierto a{EspacioTrabajo(PrepararEspacio(ctx)), nombre.valor(), {}};
    a.fichero = a.espacio.Documento(a.nombre);
    if (!fs::exists(a.fichero)) {
        ctx.err << "No existeix la sol·licitud " << a.nombre << ".\n";
        return std::nullopt;
    }
    return a;
}

// A presented document is locked: its attachment buttons are disabled in the window.
bool Bloqueada(TSolicitud& doc) {
    const std::string estado = doc.Estado();
    return estado == EstadoPresentada || estado == EstadoPresentadaM;
}

void Guardar(TSolicitud& doc, const Abierto& a, const std::string& ruta) {
    doc.Guardar(a.fichero);
    BorrarFicherosSobrantes(CarpetaAdjuntos(a.espacio.RutaSolicitudes(), a.nombre), ruta);
}

TBloqueo Bloquear(const Abierto& a) {
    return TBloqueo::Tomar(a.fichero, "La sol·licitud " + a.nombre);
}

int Adjuntar(Contexto& ctx) {
    try {
        auto a = AbrirDocumento(ctx, ctx.args[0]);
        if (!a)
            return kFallo;
        const TBloqueo bloqueo = Bloquear(*a);
        TSolicitud doc = TSolicitud::Cargar(a->fichero);
        if (Bloqueada(doc)) {
            ctx.err << kTextoPresentada << "\n";
            return kFallo;
        }
        const TSistemaLocal sistema;
        TComprobadorAdjunto comprobador;
        comprobador.java = DetectarJava(sistema, a->espacio).value_or(fs::path()).string();
        comprobador.opcionMemoria = OpcionMemoriaJava(sistema);
        comprobador.carpetaJava = a->espacio.Carpeta(IdentidadAplicacion::CarpetaJava);
        const fs::path carpeta = CarpetaAdjuntos(a->espacio.RutaSolicitudes(), a->nombre);
        const auto r =
            AdjuntarMemoria(carpeta, fs::path(ctx.args[1]), comprobador, doc.Campo("ruta"));
        if (!r.cambiado) {
            ctx.err << r.mensaje << "\n";
            return kFallo;
        }
        doc.PonerCampo("ruta", r.ruta);
        try {
            Guardar(doc, *a, r.ruta);
        } catch (...) {
            // The document does not name the copy: it must not stay behind.
            DeshacerAdjunto(carpeta, r.ruta);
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
        auto a = AbrirDocumento(ctx, ctx.args[0]);
        if (!a)
            return kFallo;
        const TBloqueo bloqueo = Bloquear(*a);
        TSolicitud doc = TSolicitud::Cargar(a->fichero);
        if (Bloqueada(doc)) {
            ctx.err << kTextoPresentada << "\n";
            return kFallo;
        }
        // Running the command is the user's Yes.
        const auto r = DesadjuntarMemoria(CarpetaAdjuntos(a->espacio.RutaSolicitudes(), a->nombre),
                                          doc.Campo("ruta"), [](std::string_view) { return true; });
        if (!r.cambiado) {
            ctx.err << r.mensaje << "\n";
            return kFallo;
        }
        doc.PonerCampo("ruta", "");
        doc.PonerCampo("rutacodificada", "");
        Guardar(doc, *a, "");
        ctx.out << r.mensaje << "\n";
        return kExito;
    } catch (const ErrorBloqueado&) {
        throw;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut treure el fitxer adjunt: " << e.what() << "\n";
        return kFallo;
    }
}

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
const RegistroComando rAdjuntar(kUsoAdjuntar, Adjuntar);
const RegistroComando rDesadjuntar(kUsoDesadjuntar, Desadjuntar);

} // namespace
} // namespace vintara::cli
