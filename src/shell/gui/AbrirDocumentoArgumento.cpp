/*
 * Turns a path into an open document window. It first settles the document's name, importing a
 * file that lies outside the folder, then looks for a window already showing that name, and only
 * then checks the document and builds a new window. Failures met on the way, exceptions included,
 * end in a message and false; a choice of the user not to go on ends in false without one.
 */
#include "shell/gui/AbrirDocumentoArgumento.h"

#include <system_error>

#include "shell/AlmacenSolicitudes.h"
#include "shell/TextosPanel.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/MenuFinestra.h"
#include "shell/gui/PreguntasImportacionPanel.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TVentanaDocumento.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace fs = std::filesystem;
namespace tx = TextosPanel;

namespace {

bool EnCarpeta(const fs::path& fichero, const fs::path& carpeta) {
    std::error_code ec1, ec2;
    // Both sides are resolved, so two spellings of one folder, through a link or "..", compare
    // equal. Only the parent is resolved, not the file itself.
    const fs::path a = fs::weakly_canonical(fichero.parent_path(), ec1);
    const fs::path b = fs::weakly_canonical(carpeta, ec2);
    return !ec1 && !ec2 && a == b &&
           fichero.extension() == std::string(IdentidadAplicacion::ExtensionDocumento);
}

} // namespace

bool AbrirDocumentoArgumento(TFPrincipal& principal, const fs::path& fichero) {
    try {
        std::error_code ec;
        const fs::path ruta = fs::absolute(fichero, ec);
        // The error of absolute() is tested before is_regular_file reuses ec.
        if (ec || !fs::is_regular_file(ruta, ec)) {
            Avisos::Actual().Informar(&principal, tx::ErrorAbrir);
            return false;
        }
        TAlmacenSolicitudes almacen(principal.RutaSolicitudes());
        std::string nombre;
        if (EnCarpeta(ruta, almacen.Carpeta())) {
            nombre = ruta.stem().string();
        } else {
            PreguntasPanelImportacion preguntas(&principal);
            const auto importados = almacen.Importar({ruta}, preguntas);
            if (!importados) {
                Avisos::Actual().Informar(&principal, importados.error());
                return false;
            }
            if (importados.valor().empty())
                return false; // the user cancelled
            nombre = importados.valor().back();
        }
        // Looked up before anything is created, so a document already on screen gets no second
        // window.
        if (TVentanaDocumento* abierta = principal.VentanaDe(nombre)) {
            TraerAlFrente(principal, *abierta);
            return true;
        }
        if (Estado e = almacen.Comprobar(nombre, false, tx::ErrorAbrir); !e) {
            Avisos::Actual().Informar(&principal, e.error());
            return false;
        }
        TVentanaDocumento* v = principal.NuevaVentanaDocumento();
        if (!v) {
            Avisos::Actual().Informar(&principal, tx::ErrorAbrir);
            return false;
        }
        // The window has not been shown yet; deleting its widget here keeps an unused one from
        // staying behind.
        if (!v->AbrirSolicitud(nombre)) { // the user chose not to
            delete v->Widget();
            return false;
        }
        principal.MostrarVentanaDocumento(v);
        return true;
    } catch (const std::exception&) {
        Avisos::Actual().Informar(&principal, tx::ErrorAbrir);
        return false;
    }
}

} // namespace vintara
