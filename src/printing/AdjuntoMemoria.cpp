/*
 * Puts a chosen PDF into a document's attachment folder, finds it again, and takes it back or
 * detaches it. AdjuntarMemoria copies the file only after its tests have passed, and reports
 * through TResultadoAdjunto; `cambiado` tells the caller to store `ruta`. The document is not
 * saved here: the caller saves it after the copy and can call DeshacerAdjunto if that fails.
 * Stored names become paths through RutaAdjunto.
 */
#include "printing/AdjuntoMemoria.h"
#include "storage/Utilidades/Ficheros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "printing/NombreAdjunto.h"
#include "printing/TextosAdjunto.h"
#include "storage/Utilidades/CausaSistema.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace fs = std::filesystem;
namespace {

TResultadoAdjunto Mensaje(std::string_view texto,
                          TipoMensajeAdjunto tipo = TipoMensajeAdjunto::Informacion) {
    TResultadoAdjunto r;
    r.mensaje = texto;
    r.tipo = tipo;
    return r;
}

// Size of a regular file opened for reading; nothing when it cannot be opened.
std::optional<std::uintmax_t> TamanoLegible(const fs::path& ruta) {
    // Without blocking: a FIFO would wait for a writer.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat datos {};
    // Type and size are taken from the open descriptor, so both belong to the same file. A
    // directory can also be opened for reading, and S_ISREG turns it away.
    const bool ok = ::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return static_cast<std::uintmax_t>(datos.st_size);
}

} // namespace

TResultadoAdjunto AdjuntarMemoria(const fs::path& carpeta, const fs::path& s,
                                  const TComprobadorAdjunto& comprobador,
                                  std::optional<std::string_view> rutaActual) {
    std::error_code ec;
    // The error is not looked at here; without the folder the copy below cannot succeed.
    fs::create_directories(carpeta, ec);
    HacerPrivado(carpeta);

    if (!EsNombrePDF(s.string()))
        return Mensaje(TextosAdjunto::NoEsPDF);
    const auto tamano = TamanoLegible(s);
    if (!tamano)
        return Mensaje(TextosAdjunto::CaracteresEspeciales);
    if (*tamano > TamanoMaximoAdjunto)
        return Mensaje(TextosAdjunto::MasDe15Mb);

    const std::string m = LimpiarNombreAdjunto(s.filename().string());
    const auto destino = RutaAdjunto(carpeta, m);
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (destino && fs::exists(fs::symlink_status(*destino, ec))) {
        // With rutaActual "a.pdf" and m "b.pdf", an existing "b.pdf" is a leftover. If both are
        // "b.pdf", or rutaActual was not given, the file is kept and the attach refused.
        const bool sobrante =
            rutaActual && *rutaActual != m && !fs::is_directory(fs::symlink_status(*destino, ec));
        // A leftover that cannot be removed is reported as an existing file.
        if (!sobrante || !fs::remove(*destino, ec))
            return Mensaje(TextosAdjunto::YaExiste);
    }

    try {
        switch (ComprobarAdjuntoPDF(s, comprobador)) {
        case VeredictoAdjunto::NoValido:
            return Mensaje(TextosAdjunto::NoValido);
        case VeredictoAdjunto::ConContrasena:
            return Mensaje(TextosAdjunto::ConContrasena);
        case VeredictoAdjunto::Valido:
            break;
        }
    } catch (const ErrorVintara& e) {
        return Mensaje(e.what(), TipoMensajeAdjunto::Error);
    }

    if (!destino)
        return Mensaje(TextosAdjunto::NoAdjuntado);
    // A default error_code converts to false, so this branch runs only when the copy failed.
    if (const std::error_code causa = CopiarFicheroNuevo(s, *destino))
        return Mensaje(TextosAdjunto::TextoNoAdjuntado(CausaErrorSistema(causa)),
                       TipoMensajeAdjunto::Error);
    TResultadoAdjunto r = Mensaje(TextosAdjunto::Adjuntado);
    r.cambiado = true;
    // The bare cleaned name is returned, not the path: the other operations join it to the folder
    // again.
    r.ruta = m;
    return r;
}

void DeshacerAdjunto(const fs::path& carpeta, std::string_view ruta) {
    std::error_code ec;
    // A file already gone is no error for remove, and other failures are dropped with ec.
    if (const auto fichero = RutaAdjunto(carpeta, ruta))
        fs::remove(*fichero, ec);
}

std::optional<fs::path> AdjuntoParaVer(const fs::path& carpeta, std::string_view ruta) {
    const auto fichero = RutaAdjunto(carpeta, ruta);
    std::error_code ec;
    if (!fichero || !fs::is_regular_file(*fichero, ec))
        return std::nullopt;
    return fichero;
}

TResultadoAdjunto DesadjuntarMemoria(const fs::path& carpeta, std::string_view ruta,
                                     const std::function<bool(std::string_view)>& confirmar) {
    // Checked before asking, so that nobody confirms the removal of a file that is not there.
    if (!AdjuntoParaVer(carpeta, ruta))
        return Mensaje(TextosAdjunto::NoEnDirectorio);
    if (!confirmar(TextosAdjunto::PreguntaBorrar))
        return {};
    // r.ruta stays empty, and with cambiado set that is what clears the caller's field; the file
    // is not touched.
    TResultadoAdjunto r = Mensaje(TextosAdjunto::Borrado);
    r.cambiado = true;
    return r;
}

} // namespace vintara
