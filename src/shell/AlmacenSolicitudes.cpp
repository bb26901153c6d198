#include "shell/AlmacenSolicitudes.h"

#include <algorithm>
#include <system_error>

#include "shell/NombreSolicitud.h"
#include "shell/TextosPanel.h"
#include "storage/BloqueoFichero.h"
#include "storage/EscrituraAtomica.h"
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
    fs::remove_all(destino);
    fs::copy(origen, destino, fs::copy_options::recursive);
}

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
    fs::recursive_directory_iterator it(carpeta_, fs::directory_options::skip_permission_denied,
                                        ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.size() <= ext ||
            nombre.compare(nombre.size() - ext, ext, id::ExtensionDocumento) != 0)
            continue;
        std::error_code e2;
        if (!it->is_regular_file(e2))
            continue;
        lista.push_back({nombre.substr(0, nombre.size() - ext), it->last_write_time(e2)});
    }
    std::sort(lista.begin(), lista.end(),
              [](const auto& a, const auto& b) { return a.nombre < b.nombre; });
    return lista;
}

Estado TAlmacenSolicitudes::Comprobar(const std::string& nombre, bool conPunto,
                                      std::string_view errorLectura) const {
    ResultadoComprobacion r;
    try {
        r = ComprobarSolicitud(Fichero(nombre));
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

Estado TAlmacenSolicitudes::Crear(const std::string& nombre,
                                  const std::string& codigoProyecto) const {
    auto n = NormalizarNombreSolicitud(nombre);
    if (!n)
        return Fallo(n.error());
    if (Existe(n.valor()))
        return Fallo(tx::YaExisteNueva);
    try {
        TSolicitud::Nueva(codigoProyecto).Guardar(Fichero(n.valor()));
    } catch (const std::exception&) {
        return Fallo(tx::ErrorAbrir);
    }
    return {};
}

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
    std::string titular;
    try {
        bloqueo = TBloqueo::Intentar(Fichero(nombre), &titular);
    } catch (const std::exception&) {
        return Fallo(siFalla);
    }
    if (!bloqueo)
        return Fallo(TextoBloqueado("La sol·licitud " + nombre, titular));
    return {};
}

Estado TAlmacenSolicitudes::Renombrar(const std::string& nombre, const std::string& nuevo) const {
    auto n = NormalizarNombreSolicitud(nuevo);
    if (!n)
        return Fallo(n.error());
    if (Existe(n.valor()))
        return Fallo(tx::YaExisteRenombre);
    std::optional<TBloqueo> bloqueo;
    if (Estado libre = TomarDocumento(nombre, tx::ErrorRenombrar, bloqueo); !libre)
        return libre;
    const fs::path anexos = CarpetaAnexos(nombre);
    const fs::path anexosNuevos = CarpetaAnexos(n.valor());
    std::error_code ec;
    const bool conAnexos = EsCarpeta(anexos);
    // A folder already bearing the new name would swallow or block the attachments.
    if (!fs::is_regular_file(Fichero(nombre), ec) || (conAnexos && fs::exists(anexosNuevos, ec)))
        return Fallo(tx::ErrorRenombrar);
    // A rename keeps the bytes as they are; the attachments folder follows, and a failure
    // there puts the document back under its old name.
    fs::rename(Fichero(nombre), Fichero(n.valor()), ec);
    if (ec)
        return Fallo(tx::ErrorRenombrar);
    if (conAnexos) {
        fs::rename(anexos, anexosNuevos, ec);
        if (ec) {
            std::error_code ec2;
            fs::rename(Fichero(n.valor()), Fichero(nombre), ec2);
            return Fallo(tx::ErrorRenombrar);
        }
    }
    return {};
}

Estado TAlmacenSolicitudes::Eliminar(const std::string& nombre) const {
    std::error_code ec;
    std::optional<TBloqueo> bloqueo;
    if (!nombre.empty())
        if (Estado libre = TomarDocumento(nombre, tx::NoEliminadas, bloqueo); !libre)
            return libre;
    if (nombre.empty() || !fs::remove(Fichero(nombre), ec) || ec)
        return Fallo(tx::NoEliminadas);
    if (EsCarpeta(CarpetaAnexos(nombre)))
        fs::remove_all(CarpetaAnexos(nombre), ec);
    return {};
}

Resultado<std::vector<std::string>>
TAlmacenSolicitudes::Importar(const std::vector<fs::path>& ficheros,
                              PreguntasImportacion& preguntas) const {
    using R = Resultado<std::vector<std::string>>;
    std::vector<std::string> importados;
    try {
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
                if (n && (!Existe(n.valor()) || preguntas.Sobreescribir(n.valor()))) {
                    nombre = n.valor();
                    break;
                }
                propuesto = preguntas.NuevoNombre();
            }
            if (!nombre)
                continue;
            if (!MismoSitio(origen, Fichero(*nombre)))
                CopiarBytes(origen, Fichero(*nombre));
            const fs::path anexos = origen.parent_path() / origen.stem();
            if (EsCarpeta(anexos))
                CopiarCarpetaReemplazando(anexos, CarpetaAnexos(*nombre));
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
        fs::path destino = carpeta / (nombre + ExtensionExportacion());
        fs::path anexosDestino = carpeta / nombre;
        if (fs::exists(destino) && !preguntas.Sobreescribir(destino)) {
            auto elegido = preguntas.GuardarComo(destino);
            if (!elegido)
                return {};
            anexosDestino = elegido->parent_path() / elegido->stem();
            destino = *elegido;
            destino.replace_extension(ExtensionExportacion());
        }
        if (!MismoSitio(Fichero(nombre), destino))
            CopiarBytes(Fichero(nombre), destino);
        if (EsCarpeta(CarpetaAnexos(nombre)))
            CopiarCarpetaReemplazando(CarpetaAnexos(nombre), anexosDestino);
    } catch (const std::exception&) {
        return Fallo(tx::ErrorExportar);
    }
    return {};
}

} // namespace vintara
