#include "storage/EspacioTrabajo.h"

#include <cstdlib>
#include <system_error>

#include "storage/ClaveCifrado.h"
#include "storage/EscrituraAtomica.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/RutasInstalacion.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara {
namespace fs = std::filesystem;
namespace id = IdentidadAplicacion;

namespace {

fs::path Ruta(const fs::path& raiz, std::string_view relativa) {
    // Constants end with "/"; the path keeps "/" separators on every platform.
    std::string r(relativa);
    while (!r.empty() && r.back() == '/')
        r.pop_back();
    return raiz / fs::path(r);
}

// Its owner's only, whether new or found with another mode: every folder of a workspace may
// hold personal data.
void CrearCarpeta(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p))
        throw ErrorVintara("No es pot crear la carpeta " + p.string() + ": " + ec.message());
    HacerPrivado(p);
}

// Installation data is refreshed when the installed copy is newer; user data never is.
bool HayQueCopiar(const fs::path& origen, const fs::path& destino, bool datosUsuario) {
    std::error_code ec;
    if (!fs::exists(destino, ec))
        return true;
    if (datosUsuario)
        return false;
    const auto to = fs::last_write_time(origen, ec);
    if (ec)
        return false;
    const auto td = fs::last_write_time(destino, ec);
    return !ec && to > td;
}

void CopiarPlano(const fs::path& origen, const fs::path& destino) {
    if (HayQueCopiar(origen, destino, false))
        EscribirFicheroAtomico(destino, LeerFichero(origen));
}

void Cifrar(const TCrypto& crypto, const fs::path& origen, const fs::path& destino,
            bool datosUsuario, bool aCp1252) {
    if (!HayQueCopiar(origen, destino, datosUsuario))
        return;
    const std::string plano = LeerFichero(origen);
    crypto.GuardarCifrado(destino, aCp1252 ? Utf8ACp1252(plano) : plano);
}

template <typename F> void PorCadaFichero(const fs::path& carpeta, F f) {
    std::error_code ec;
    if (!fs::is_directory(carpeta, ec))
        return;
    for (const auto& e : fs::directory_iterator(carpeta, ec))
        if (e.is_regular_file())
            f(e.path());
}

// A broken installation is named as such, before anything is laid out from it: without
// these the workspace would lack its settings, lists and templates and every later step
// would fail with a message about a workspace file instead.
void ComprobarRecursos(const fs::path& recursos) {
    std::error_code ec;
    for (const fs::path& c : {recursos, recursos / "Llistats", recursos / "Plantillas",
                              recursos / "Ajuda", recursos / "java"})
        if (!fs::is_directory(c, ec))
            throw ErrorVintara("No es troba la carpeta de recursos de la instal·lació: " +
                               c.string() + ". Cal reinstal·lar Vintara.");
}

} // namespace

EspacioTrabajo::EspacioTrabajo(fs::path raiz) : raiz_(std::move(raiz)) {}

fs::path EspacioTrabajo::Elegir(const std::optional<fs::path>& home) {
    if (home && !home->empty())
        return fs::absolute(*home);
    if (const char* v = std::getenv("VINTARA_HOME"); v && *v)
        return fs::absolute(v);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return fs::path(x) / "Vintara";
    if (const char* h = std::getenv("HOME"); h && *h)
        return fs::path(h) / ".local" / "share" / "Vintara";
    return fs::absolute("Vintara");
}

fs::path EspacioTrabajo::CarpetaRecursos() {
    if (const char* v = std::getenv("VINTARA_RECURSOS"); v && *v)
        return v;
    return RutasDelPrograma().recursos;
}

fs::path EspacioTrabajo::Carpeta(std::string_view constante) const {
    return Ruta(raiz_, constante);
}
fs::path EspacioTrabajo::Fichero(std::string_view nombre) const {
    return raiz_ / fs::path(nombre);
}
fs::path EspacioTrabajo::RutaSolicitudes() const {
    return Carpeta(id::CarpetaSolicitudes);
}
fs::path EspacioTrabajo::Documento(const std::string& nombre) const {
    return RutaSolicitudes() / fs::path(nombre + std::string(id::ExtensionDocumento));
}

void EspacioTrabajo::Preparar(const fs::path& recursos) const {
    ComprobarRecursos(recursos);
    // It holds the user's documents and settings: only its owner may enter it, even when it
    // already existed with another mode.
    CrearCarpeta(raiz_);
    for (auto c :
         {id::CarpetaSolicitudes, id::CarpetaListados, id::CarpetaPlantillas, id::CarpetaImagenes,
          id::CarpetaAyuda, id::CarpetaPDF, id::CarpetaTemporales, id::CarpetaJava})
        CrearCarpeta(Carpeta(c));
    // The converter's own working folder inside java/.
    CrearCarpeta(Carpeta(id::CarpetaJava) / "temporals");

    const TCrypto crypto(ClaveCifrado());
    // Settings belong to the user once written. The first-run marker is laid down with them
    // only, so that the one-time take-over of the system proxy happens once.
    const fs::path conf = Fichero(id::FicheroConfiguracion);
    if (!fs::exists(conf) && fs::exists(recursos / "conf-defecto.xml")) {
        Cifrar(crypto, recursos / "conf-defecto.xml", conf, true, false);
        crypto.GuardarCifrado(Carpeta(id::CarpetaListados) / fs::path(id::FicheroPrimeraVez), "");
    }

    // Code lists: plain UTF-8 sources, stored as encrypted Windows-1252 text.
    PorCadaFichero(recursos / "Llistats", [&](const fs::path& p) {
        if (p.extension() == ".txt")
            Cifrar(crypto, p, Carpeta(id::CarpetaListados) / p.filename().replace_extension(".bd"),
                   false, true);
    });
    // Page templates: plain sources, stored encrypted.
    PorCadaFichero(recursos / "Plantillas", [&](const fs::path& p) {
        Cifrar(crypto, p, Carpeta(id::CarpetaPlantillas) / p.filename().replace_extension(".bd"),
               false, false);
    });
    PorCadaFichero(recursos / "PNG", [&](const fs::path& p) {
        CopiarPlano(p, Carpeta(id::CarpetaImagenes) / p.filename());
    });
    PorCadaFichero(recursos / "Ajuda", [&](const fs::path& p) {
        CopiarPlano(p, Carpeta(id::CarpetaAyuda) / p.filename());
    });
    // Converter jars and the class archive trained on them: installed among the resources'
    // java/, in a build tree beside the program. Java uses the archive only with jars of the
    // same date, so their copies keep the originals' dates.
    const auto esConversor = [](const fs::path& p) {
        return p.extension() == ".jar" || p.extension() == ".jsa";
    };
    PorCadaFichero(recursos / "java", [&](const fs::path& p) {
        if (!esConversor(p))
            CopiarPlano(p, Carpeta(id::CarpetaJava) / p.filename());
    });
    PorCadaFichero(RutasDelPrograma().jars, [&](const fs::path& p) {
        if (!esConversor(p))
            return;
        const fs::path destino = Carpeta(id::CarpetaJava) / p.filename();
        std::error_code ec;
        const auto fecha = fs::last_write_time(p, ec);
        if (ec || (fs::exists(destino) && fs::last_write_time(destino, ec) == fecha && !ec))
            return;
        EscribirFicheroAtomico(destino, LeerFichero(p));
        fs::last_write_time(destino, fecha, ec);
    });
    for (auto msg : {"Zuldor_ca.msg", "Zuldor_sp.msg"})
        if (fs::exists(recursos / msg))
            CopiarPlano(recursos / msg, Fichero(msg));
}

} // namespace vintara
