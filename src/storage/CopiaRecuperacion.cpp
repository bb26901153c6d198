/*
 * Writes, reads, compares and applies an encrypted copy of a document's XML, kept beside it under
 * a hidden name. LeerRecuperacion checks that the copy decrypts and parses before handing it out,
 * and its text then feeds DiferenciasRecuperacion or RecuperarCopia. Reading leaves the copy on
 * disk.
 */
#include "storage/CopiaRecuperacion.h"

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <system_error>

#include "storage/ClaveCifrado.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace fs = std::filesystem;

fs::path FicheroRecuperacion(const fs::path& documento) {
    return documento.parent_path() / ("." + documento.filename().string() + ".recuperacio");
}

void GuardarRecuperacion(const fs::path& documento, const std::string& xml) {
    TCrypto(ClaveCifrado()).GuardarCifrado(FicheroRecuperacion(documento), xml);
}

std::optional<TCopiaRecuperacion> LeerRecuperacion(const fs::path& documento) {
    const fs::path f = FicheroRecuperacion(documento);
    struct stat st {};
    // lstat looks at the entry itself, so a dangling link counts as a copy that cannot be read,
    // not as no copy.
    if (::lstat(f.c_str(), &st) != 0)
        return std::nullopt;
    TCopiaRecuperacion c;
    try {
        c.xml = TCrypto(ClaveCifrado()).DescifrarFicheroAMemoria(f);
        (void)TSolicitud::DesdeXml(c.xml);
    } catch (const std::exception& e) {
        throw ErrorVintara("La còpia de recuperació " + f.string() +
                           " no es pot llegir: " + e.what());
    }
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M", &tm);
    c.fecha = texto;
    return c;
}

void BorrarRecuperacion(const fs::path& documento) {
    // The error is dropped: a copy that is missing or cannot be removed does not stop the caller.
    std::error_code ec;
    fs::remove(FicheroRecuperacion(documento), ec);
}

std::vector<std::string> DiferenciasRecuperacion(const fs::path& documento,
                                                 const TCopiaRecuperacion& copia) {
    TSolicitud guardada = TSolicitud::Cargar(documento);
    TSolicitud recuperada = TSolicitud::DesdeXml(copia.xml);
    std::vector<std::string> d;
    std::map<std::string, std::string> antes;
    for (auto& [nombre, valor] : guardada.Campos())
        antes[nombre] = valor;
    for (auto& [nombre, valor] : recuperada.Campos()) {
        const auto it = antes.find(nombre);
        // A field the saved document lacks compares as empty, so a new field with no value gives
        // no line.
        const std::string previo = it == antes.end() ? std::string() : it->second;
        if (previo != valor)
            d.push_back("camp " + nombre + ": «" + previo + "» → «" + valor + "»");
    }
    for (const auto& id : recuperada.IdsTablas())
        if (recuperada.Tabla(id) != guardada.Tabla(id))
            d.push_back("taula " + id);
    return d;
}

void RecuperarCopia(const fs::path& documento, const TCopiaRecuperacion& copia) {
    // Saved before the copy is removed: if Guardar throws, the copy survives. A document made from
    // text has no known disk version, so Guardar's check for foreign changes does not apply here.
    TSolicitud::DesdeXml(copia.xml).Guardar(documento);
    BorrarRecuperacion(documento);
}

} // namespace vintara
