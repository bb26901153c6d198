// attach NAME FILE / detach NAME: the attached report (memòria) of a justification, with the
// window's rules; the new `ruta` is saved with the document, and saving removes the files
// of the attachment folder that are no longer the attachment.
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/cli/Comandos.h"
#include "config/DetectarJava.h"
#include "printing/AdjuntoMemoria.h"
#include "printing/ImprimirSolicitud.h"
#include "printing/OpcionMemoriaJava.h"
#include "shell/EspacioTrabajo.h"
#include "shell/IdentidadAplicacion.h"
#include "shell/NombreSolicitud.h"
#include "storage/Documento.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBloqueada =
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

int Adjuntar(Contexto& ctx) {
    if (ctx.args.size() != 2) {
        ctx.err << "Ús: vintara-cli attach NOM FITXER\n";
        return kUso;
    }
    try {
        auto a = AbrirDocumento(ctx, ctx.args[0]);
        if (!a)
            return kFallo;
        TSolicitud doc = TSolicitud::Cargar(a->fichero);
        if (Bloqueada(doc)) {
            ctx.err << kBloqueada << "\n";
            return kFallo;
        }
        const TSistemaLocal sistema;
        TComprobadorAdjunto comprobador;
        comprobador.java = DetectarJava(sistema, a->espacio).value_or(fs::path()).string();
        comprobador.opcionMemoria = OpcionMemoriaJava(sistema);
        comprobador.carpetaJava = a->espacio.Carpeta(IdentidadAplicacion::CarpetaJava);
        const auto r = AdjuntarMemoria(CarpetaAdjuntos(a->espacio.RutaSolicitudes(), a->nombre),
                                       fs::path(ctx.args[1]), comprobador);
        if (!r.cambiado) {
            ctx.err << r.mensaje << "\n";
            return kFallo;
        }
        doc.PonerCampo("ruta", r.ruta);
        Guardar(doc, *a, r.ruta);
        ctx.out << r.mensaje << "\n" << r.ruta << "\n";
        return kExito;
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut adjuntar el fitxer: " << e.what() << "\n";
        return kFallo;
    }
}

int Desadjuntar(Contexto& ctx) {
    if (ctx.args.size() != 1) {
        ctx.err << "Ús: vintara-cli detach NOM\n";
        return kUso;
    }
    try {
        auto a = AbrirDocumento(ctx, ctx.args[0]);
        if (!a)
            return kFallo;
        TSolicitud doc = TSolicitud::Cargar(a->fichero);
        if (Bloqueada(doc)) {
            ctx.err << kBloqueada << "\n";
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
    } catch (const std::exception& e) {
        ctx.err << "No s'ha pogut treure el fitxer adjunt: " << e.what() << "\n";
        return kFallo;
    }
}

const RegistroComando rAdjuntar("attach", "attach NOM FITXER", Adjuntar);
const RegistroComando rDesadjuntar("detach", "detach NOM", Desadjuntar);

} // namespace
} // namespace vintara::cli
