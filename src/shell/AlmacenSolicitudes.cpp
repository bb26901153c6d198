/*
 * Carries out the operations on a named document and the files beside it, all found from carpeta_
 * and the name. An operation that puts a document under a name first takes that name's lock
 * through TomarDocumento, then drops leftovers with LimpiarRestos, and only then writes or moves.
 * Storage exceptions in those operations end as one user message in an Estado or Resultado. Import
 * and export share CopiarUnidad, and a cancelled question is not an error.
 */
#include "shell/AlmacenSolicitudes.h"

#include <algorithm>
#include <system_error>

#include "shell/NombreSolicitud.h"
#include "shell/TextosPanel.h"
#include "storage/BloqueoFichero.h"
#include "storage/CopiaRecuperacion.h"
#include "storage/EscrituraAtomica.h"
#include "storage/FicherosLaterales.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace fs = std::filesystem;
namespace id = IdentidadAplicacion;
namespace tx = TextosPanel;

namespace {

Estado Fallo(std::string_view mensaje) {
    return Estado::Error(std::string(mensaje));
}

bool MismoSitio(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

void CopiarBytes(const fs::path& origen, const fs::path& destino) {
    EscribirFicheroAtomico(destino, LeerFichero(origen));
}

// Replaces the target folder by a copy of the source folder. Copying a folder onto itself
// would delete it first, so that case leaves it alone.
void CopiarCarpetaReemplazando(const fs::path& origen, const fs::path& destino) {
    if (MismoSitio(origen, destino))
        return;
    // Without this, old files would mix with the new ones, and fs::copy, given no overwrite
    // option, throws on a file that already exists.
    fs::remove_all(destino);
    fs::copy(origen, destino, fs::copy_options::recursive);
    // The copies would keep the modes of where they came from.
    HacerPrivado(destino);
    for (const auto& e : fs::recursive_directory_iterator(destino))
        HacerPrivado(e.path());
}

// A missing or unreachable path answers false instead of throwing; for an attachments folder that
// means there is nothing to copy or move.
bool EsCarpeta(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool ExtensionDocumento(const fs::path& p) {
    return Minusculas(p.extension().string()) == id::ExtensionDocumento;
}

} // namespace

std::string ExtensionExportacion() {
    return Mayusculas(id::ExtensionDocumento);
}

TAlmacenSolicitudes::TAlmacenSolicitudes(fs::path carpeta) : carpeta_(std::move(carpeta)) {}

// Appends the extension rather than replacing one, so a name with a dot stays whole: "v1.2" gives
// v1.2.zef, with its attachments in the folder v1.2.
fs::path TAlmacenSolicitudes::Fichero(const std::string& nombre) const {
    return carpeta_ / (nombre + std::string(id::ExtensionDocumento));
}

fs::path TAlmacenSolicitudes::CarpetaAnexos(const std::string& nombre) const {
    return carpeta_ / nombre;
}

bool TAlmacenSolicitudes::Existe(const std::string& nombre) const {
    std::error_code ec;
    return !nombre.empty() && fs::exists(Fichero(nombre), ec);
}

std::vector<EntradaSolicitud> TAlmacenSolicitudes::Listar() const {
    std::vector<EntradaSolicitud> lista;
    std::error_code ec;
    if (!fs::is_directory(carpeta_, ec))
        return lista;
    const std::size_t ext = id::ExtensionDocumento.size();
    // Folders without permission are skipped; any other error while walking sets ec and ends the
    // loop, and the entries found so far are returned.
    fs::recursive_directory_iterator it(carpeta_, fs::directory_options::skip_permission_denied,
                                        ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        // The size test keeps the subtraction from wrapping and drops a file called just ".zef",
        // whose name would be empty. The comparison is case-sensitive, so A.ZEF is not listed.
        if (nombre.size() <= ext ||
            nombre.compare(nombre.size() - ext, ext, id::ExtensionDocumento) != 0)
            continue;
        // Separate from ec, so trouble with one file does not end the walk.
        std::error_code e2;
        if (!it->is_regular_file(e2))
            continue;
        lista.push_back({nombre.substr(0, nombre.size() - ext), it->last_write_time(e2)});
    }
    std::sort(lista.begin(), lista.end(),
              [](const auto& a, const auto& b) { return a.nombre < b.nombre; });
    return lista;
}

// An ErrorVintara has its text appended as the cause; other exceptions give errorLectura alone. A
// previous-version document is refused here, whereas Importar calls ComprobarSolicitud itself and
// lets it through.
Estado TAlmacenSolicitudes::Comprobar(const std::string& nombre, bool conPunto,
                                      std::string_view errorLectura) const {
    ResultadoComprobacion r;
    try {
        r = ComprobarSolicitud(Fichero(nombre));
    } catch (const ErrorVintara& e) {
        // The reading's own words say what stops it (another key, a cut file...).
        return Fallo(tx::TextoConCausa(errorLectura, e.what()));
    } catch (const std::exception&) {
        return Fallo(errorLectura);
    }
    switch (r) {
    case ResultadoComprobacion::SolicitudAjena:
        return Fallo(tx::Ajena);
    case ResultadoComprobacion::SolicitudAnterior:
        return Fallo(conPunto ? tx::AnteriorPunto : tx::Anterior);
    default:
        return {};
    }
}

// Doubt counts as pending, so that Eliminar and Importar ask before a code is lost. Nothing is
// returned when there is no journal, or when the document's identity was read and the journal does
// not match it. If the identity cannot be read the journal is returned as it stands; if the
// journal cannot be read, the outer handler answers with CodigoDesconocido.
std::optional<TPresentacionPendiente>
TAlmacenSolicitudes::Pendiente(const std::string& nombre) const {
    const fs::path f = Fichero(nombre);
    try {
        auto p = LeerDiario(f);
        if (!p)
            return std::nullopt;
        try {
            if (!PerteneceA(p->documento, IdentidadEnFichero(f)))
                return std::nullopt;
        } catch (const std::exception&) {
            // The document cannot tell whose the journal is: it may be its own.
        }
        return p;
    } catch (const std::exception&) {
        return TPresentacionPendiente{std::string(tx::CodigoDesconocido), {}, {}};
    }
}

void TAlmacenSolicitudes::LimpiarRestos(const std::string& nombre) const {
    std::error_code ec;
    // Looks at the link itself, so a link whose target is gone still counts as a document here,
    // though not in Existe, which follows links.
    if (fs::exists(fs::symlink_status(Fichero(nombre), ec)))
        return;
    BorrarDiario(Fichero(nombre));
    BorrarRecuperacion(Fichero(nombre));
}

Estado TAlmacenSolicitudes::Crear(const std::string& nombre,
                                  const std::string& codigoProyecto) const {
    auto n = NormalizarNombreSolicitud(nombre);
    if (!n)
        return Fallo(n.error());
    if (Existe(n.valor()))
        return Fallo(tx::YaExisteNueva);
    try {
        std::optional<TBloqueo> bloqueo;
        if (Estado libre = TomarDocumento(n.valor(), tx::ErrorAbrir, bloqueo); !libre)
            return libre;
        // Asked again under the lock, since another process may have created the document after
        // the first test.
        if (Existe(n.valor()))
            return Fallo(tx::YaExisteNueva);
        // Must come before the save: once the document exists LimpiarRestos returns at once, and
        // an old journal would stay beside the new document.
        LimpiarRestos(n.valor());
        TSolicitud::Nueva(codigoProyecto).Guardar(Fichero(n.valor()));
    } catch (const std::exception&) {
        return Fallo(tx::ErrorAbrir);
    }
    return {};
}

// With "Copia de A" and "Copia (2) de A" both taken, n reaches 3 and the answer is "Copia (3) de
// A".
std::string TAlmacenSolicitudes::NombreCopia(const std::string& nombre) const {
    std::string copia = "Copia de " + nombre;
    for (int n = 2; Existe(copia); ++n)
        copia = "Copia (" + std::to_string(n) + ") de " + nombre;
    return copia;
}

Resultado<std::string> TAlmacenSolicitudes::Duplicar(const std::string& nombre) const {
    if (Estado e = Comprobar(nombre, true, tx::ErrorDuplicar); !e)
        return Resultado<std::string>::Error(e.error());
    const std::string copia = NombreCopia(nombre);
    try {
        // The copy is a document of its own (DuplicarSolicitud gives it its own creation): it
        // takes no journal and no recovery copy of the original.
        std::optional<TBloqueo> bloqueo;
        if (Estado libre = TomarDocumento(copia, tx::ErrorDuplicar, bloqueo); !libre)
            return Resultado<std::string>::Error(libre.error());
        LimpiarRestos(copia);
        DuplicarSolicitud(Fichero(nombre), Fichero(copia));
        if (EsCarpeta(CarpetaAnexos(nombre)))
            CopiarCarpetaReemplazando(CarpetaAnexos(nombre), CarpetaAnexos(copia));
    } catch (const std::exception&) {
        return Resultado<std::string>::Error(std::string(tx::ErrorDuplicar));
    }
    return copia;
}

// A document another program has open for writing is not renamed or removed under it.
Estado TAlmacenSolicitudes::TomarDocumento(const std::string& nombre, std::string_view siFalla,
                                           std::optional<TBloqueo>& bloqueo) const {
    // Three outcomes: an exception gives the caller's text siFalla, a lock held elsewhere gives a
    // text with its holder and sets rechazoBloqueo_, and otherwise bloqueo receives the lock,
    // which the caller has to keep alive while it works on the document.
    std::string titular;
    try {
        bloqueo = TBloqueo::Intentar(Fichero(nombre), &titular);
    } catch (const std::exception&) {
        return Fallo(siFalla);
    }
    rechazoBloqueo_ = !bloqueo;
    if (!bloqueo)
        return Fallo(TextoBloqueado("La sol·licitud " + nombre, titular));
    return {};
}

Estado TAlmacenSolicitudes::Renombrar(const std::string& nombre, const std::string& nuevo,
                                      TBloqueo* propio) const {
    auto n = NormalizarNombreSolicitud(nuevo);
    if (!n)
        return Fallo(n.error());
    if (Existe(n.valor()))
        return Fallo(tx::YaExisteRenombre);
    const fs::path de = Fichero(nombre), a = Fichero(n.valor());
    std::optional<TBloqueo> bloqueo, bloqueoNuevo;
    // The lock is not requested again when propio already covers this document. Both paths are
    // normalized so that two spellings of one path compare equal.
    if (propio == nullptr || propio->Fichero().lexically_normal() != de.lexically_normal())
        if (Estado libre = TomarDocumento(nombre, tx::ErrorRenombrar, bloqueo); !libre)
            return libre;
    // The new name's lock too: nobody may create or write it while the unit moves in.
    if (Estado libre = TomarDocumento(n.valor(), tx::ErrorRenombrar, bloqueoNuevo); !libre)
        return libre;
    const fs::path anexos = CarpetaAnexos(nombre);
    const fs::path anexosNuevos = CarpetaAnexos(n.valor());
    std::error_code ec;
    // Read once before anything moves, because the move and the rollback must agree on whether
    // there was a folder.
    const bool conAnexos = EsCarpeta(anexos);
    // A folder already bearing the new name would swallow or block the attachments.
    if (!fs::is_regular_file(fs::symlink_status(de, ec)) ||
        (conAnexos && fs::exists(anexosNuevos, ec)))
        return Fallo(tx::ErrorRenombrar);
    // A rename keeps the bytes as they are; the rest of the unit follows, and a failure
    // there puts what had moved back under the old name.
    try {
        LimpiarRestos(n.valor());
        if (!MoverSinReemplazar(de, a))
            return Fallo(tx::YaExisteRenombre);
    } catch (const std::exception&) {
        return Fallo(tx::ErrorRenombrar);
    }
    // Counts the finished side moves so that the handler undoes just those, in reverse order. If
    // MoverRecuperacion throws, paso is 2 and the journal, the attachments and the document go
    // back; if the attachments rename throws, paso is 0 and only the document does.
    int paso = 0;
    try {
        if (conAnexos)
            fs::rename(anexos, anexosNuevos);
        paso = 1;
        MoverDiario(de, a);
        paso = 2;
        MoverRecuperacion(de, a);
    } catch (const std::exception&) {
        try {
            if (paso >= 2)
                MoverDiario(a, de);
            if (paso >= 1 && conAnexos)
                fs::rename(anexosNuevos, anexos);
            fs::rename(a, de);
        } catch (const std::exception&) {
        }
        return Fallo(tx::ErrorRenombrar);
    }
    // Reached only after the whole unit has moved; on the earlier returns propio is left as it
    // was.
    if (propio != nullptr && bloqueoNuevo)
        *propio = std::move(*bloqueoNuevo); // the old name's lock goes with the assignment
    return {};
}

Estado TAlmacenSolicitudes::Eliminar(const std::string& nombre, PreguntaPendiente& pregunta) const {
    std::error_code ec;
    std::optional<TBloqueo> bloqueo;
    if (!nombre.empty())
        if (Estado libre = TomarDocumento(nombre, tx::NoEliminadas, bloqueo); !libre)
            return libre;
    // An empty name must stop here: CarpetaAnexos("") is the documents folder itself, which
    // remove_all below would delete. Using symlink_status also refuses a link, so only a regular
    // file goes on.
    if (nombre.empty() || !fs::is_regular_file(fs::symlink_status(Fichero(nombre), ec)))
        return Fallo(tx::NoEliminadas);
    if (const auto p = Pendiente(nombre))
        if (!pregunta.ContinuarConPendiente(tx::TextoEliminarPendiente(nombre, p->codigo)))
            return {};
    if (!fs::remove(Fichero(nombre), ec) || ec)
        return Fallo(tx::NoEliminadas);
    // The document is gone: what stays beside it belongs to nothing and would be offered to
    // the next document of the name.
    const bool diario = BorrarFicheroLateral(FicheroDiario(Fichero(nombre)));
    const bool copia = BorrarFicheroLateral(FicheroRecuperacion(Fichero(nombre)));
    if (EsCarpeta(CarpetaAnexos(nombre)))
        fs::remove_all(CarpetaAnexos(nombre), ec);
    // Tested after the three removals, so that one failing does not keep the others from being
    // tried. ec is still clear from the document's removal unless remove_all set it.
    if (!diario || !copia || ec)
        return Fallo(tx::NoEliminadas);
    return {};
}

void TAlmacenSolicitudes::CopiarUnidad(const fs::path& origen, const fs::path& destino,
                                       const fs::path& anexos,
                                       const fs::path& anexosDestino) const {
    if (MismoSitio(origen, destino))
        return;
    CopiarBytes(origen, destino);
    CopiarDiario(origen, destino);
    CopiarRecuperacion(origen, destino);
    if (EsCarpeta(anexos))
        CopiarCarpetaReemplazando(anexos, anexosDestino);
}

Resultado<std::vector<std::string>>
TAlmacenSolicitudes::Importar(const std::vector<fs::path>& ficheros,
                              PreguntasImportacion& preguntas) const {
    using R = Resultado<std::vector<std::string>>;
    std::vector<std::string> importados;
    try {
        // An error ends the whole import, while a cancel or a No about a pending submission skips
        // just that file.
        for (const fs::path& origen : ficheros) {
            if (!ExtensionDocumento(origen))
                return R::Error(std::string(tx::NoEsFicheroDatos));
            try {
                // A document of a previous version is imported like a valid one.
                if (ComprobarSolicitud(origen) == ResultadoComprobacion::SolicitudAjena)
                    return R::Error(std::string(tx::NoEsFicheroDatos));
            } catch (const std::exception&) {
                return R::Error(std::string(tx::NoEsFicheroDatos));
            }
            // Ask until the name is valid and free, or its overwrite was accepted; a cancel
            // skips the file rather than writing it under no name.
            std::optional<std::string> propuesto = origen.stem().string();
            std::optional<std::string> nombre;
            while (propuesto) {
                auto n = NormalizarNombreSolicitud(*propuesto);
                // An invalid name skips the overwrite question and goes straight to NuevoNombre,
                // as does a No. If A is taken and the user then answers B, the next turn tests B.
                if (n && (!Existe(n.valor()) || preguntas.Sobreescribir(n.valor()))) {
                    nombre = n.valor();
                    break;
                }
                propuesto = preguntas.NuevoNombre();
            }
            if (!nombre)
                continue;
            // No window or command may be writing the document replaced.
            std::optional<TBloqueo> bloqueo;
            if (Estado libre = TomarDocumento(*nombre, tx::ErrorImportar, bloqueo); !libre)
                return R::Error(libre.error());
            // A file picked from the documents folder itself has nothing to replace: no pending
            // question, no copy, yet its name is listed as imported.
            if (!MismoSitio(origen, Fichero(*nombre))) {
                if (const auto p = Pendiente(*nombre))
                    if (!preguntas.ContinuarConPendiente(
                            tx::TextoSobreescribirPendiente(*nombre, p->codigo)))
                        continue;
                // Acts only when the name is free; on an overwrite the document exists, and its
                // side files are left to CopiarUnidad.
                LimpiarRestos(*nombre);
            }
            // The document comes with the journal and recovery copy beside it, which replace
            // those of the document overwritten.
            CopiarUnidad(origen, Fichero(*nombre), origen.parent_path() / origen.stem(),
                         CarpetaAnexos(*nombre));
            importados.push_back(*nombre);
        }
    } catch (const std::exception&) {
        return R::Error(std::string(tx::ErrorImportar));
    }
    return importados;
}

Estado TAlmacenSolicitudes::Exportar(const std::string& nombre, const fs::path& carpeta,
                                     PreguntasExportacion& preguntas) const {
    try {
        if (!EsCarpeta(carpeta) || !fs::is_regular_file(Fichero(nombre)))
            return Fallo(tx::ErrorExportar);
        // Exporting A gives A.ZEF with its attachments in a folder A beside it, the layout
        // Importar looks for through the file's stem.
        fs::path destino = carpeta / (nombre + ExtensionExportacion());
        fs::path anexosDestino = carpeta / nombre;
        // A No leads to the save dialog, and cancelling that returns success, so no message is
        // shown.
        if (fs::exists(destino) && !preguntas.Sobreescribir(destino)) {
            auto elegido = preguntas.GuardarComo(destino);
            if (!elegido)
                return {};
            // File and folder both lose the chosen extension, so they still match: picking B.zip
            // gives the folder B and the file B.ZEF.
            anexosDestino = elegido->parent_path() / elegido->stem();
            destino = *elegido;
            destino.replace_extension(ExtensionExportacion());
        }
        CopiarUnidad(Fichero(nombre), destino, CarpetaAnexos(nombre), anexosDestino);
    } catch (const std::exception&) {
        return Fallo(tx::ErrorExportar);
    }
    return {};
}

} // namespace vintara
