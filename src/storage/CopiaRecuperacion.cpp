/*
 * Keeps an encrypted copy of a document's unsaved state beside it, with a record of the document
 * it was made from. Writing puts the record and the XML into one encrypted content; reading
 * decrypts it, splits the two and parses the XML before handing it on. RecuperacionPropia then
 * compares the record with the document on disk to decide whether the copy is offered or removed.
 */
#include "storage/CopiaRecuperacion.h"

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <system_error>

#include "storage/ClaveCifrado.h"
#include "storage/Documento.h"
#include "storage/FicherosLaterales.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace fs = std::filesystem;

fs::path FicheroRecuperacion(const fs::path& documento) {
    return documento.parent_path() / ("." + documento.filename().string() + ".recuperacio");
}

namespace {

// The record goes first, as "VINTARA-ORIGEN <length>\n" and that many bytes of XML, then the
// document; a copy without it (an older version's) is the document alone.
constexpr std::string_view kMarcaOrigen = "VINTARA-ORIGEN ";

std::string TextoOrigen(const TIdentidadDocumento& origen) {
    TXml x = TXml::Nuevo("origen");
    EscribirIdentidad(x.Raiz(), origen);
    const std::string registro = x.Serializar("UTF-8");
    return std::string(kMarcaOrigen) + std::to_string(registro.size()) + "\n" + registro;
}

// Splits the plain content into record and document.
void SepararOrigen(TCopiaRecuperacion& c) {
    // With "VINTARA-ORIGEN 120\n" the line end is at 18, so the record is the 120 bytes from 19
    // and the document starts at 139.
    if (c.xml.compare(0, kMarcaOrigen.size(), kMarcaOrigen) != 0)
        return;
    const std::size_t fin = c.xml.find('\n');
    const std::string largo = c.xml.substr(kMarcaOrigen.size(), fin - kMarcaOrigen.size());
    // At most nine digits, so stoul cannot overflow, and a length beyond the bytes that remain is
    // refused before anything is cut.
    if (fin == std::string::npos || largo.empty() || largo.size() > 9 ||
        largo.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(largo) > c.xml.size() - fin - 1)
        throw ErrorVintara("el registre de la sol·licitud és malmès");
    const std::size_t n = std::stoul(largo);
    const TXml registro = TXml::Leer(std::string_view(c.xml).substr(fin + 1, n));
    c.origen = LeerIdentidad(registro.Raiz());
    if (!c.origen)
        throw ErrorVintara("el registre de la sol·licitud és malmès");
    c.xml.erase(0, fin + 1 + n);
}

} // namespace

void GuardarRecuperacion(const fs::path& documento, const std::string& xml,
                         const TIdentidadDocumento& origen) {
    const std::string registro = TextoOrigen(origen);
    TCrypto(ClaveCifrado()).GuardarCifrado(FicheroRecuperacion(documento), {registro, xml});
}

std::optional<TCopiaRecuperacion> LeerRecuperacion(const fs::path& documento) {
    const fs::path f = FicheroRecuperacion(documento);
    struct stat st {};
    // lstat looks at the entry itself, not at a link's target; a failure of any kind counts as no
    // copy. The time it gives becomes fecha.
    if (::lstat(f.c_str(), &st) != 0)
        return std::nullopt;
    TCopiaRecuperacion c;
    try {
        c.xml = TCrypto(ClaveCifrado()).DescifrarFicheroAMemoria(f);
        SepararOrigen(c);
        (void)TSolicitud::DesdeXml(c.xml);
    } catch (const std::exception& e) {
        // Whatever fails above, be it decryption, the record or the XML, reaches the caller as one
        // message that names the file.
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
    std::error_code ec;
    fs::remove(FicheroRecuperacion(documento), ec);
}

// The copy is read before the document. An exception from either leaves the copy in place; it is
// removed only when both were read and do not match.
std::optional<TRecuperacionPropia> RecuperacionPropia(const fs::path& documento) {
    auto copia = LeerRecuperacion(documento);
    if (!copia)
        return std::nullopt;
    const TIdentidadDocumento doc = IdentidadEnFichero(documento);
    if (!PerteneceA(copia->origen, doc)) {
        BorrarRecuperacion(documento);
        return std::nullopt;
    }
    // A copy without a record cannot tell, so it gives false. Worked out before the copy is moved
    // into the result.
    const bool despues = copia->origen && copia->origen->huella != doc.huella;
    return TRecuperacionPropia{std::move(*copia), despues};
}

void MoverRecuperacion(const fs::path& de, const fs::path& a) {
    MoverFicheroLateral(FicheroRecuperacion(de), FicheroRecuperacion(a));
}

void CopiarRecuperacion(const fs::path& de, const fs::path& a) {
    CopiarFicheroLateral(FicheroRecuperacion(de), FicheroRecuperacion(a));
}

std::vector<std::string> DiferenciasRecuperacion(const fs::path& documento,
                                                 const TCopiaRecuperacion& copia) {
    TSolicitud guardada = TSolicitud::Cargar(documento);
    TSolicitud recuperada = TSolicitud::DesdeXml(copia.xml);
    std::vector<std::string> d;
    std::map<std::string, std::string> antes;
    for (auto& [nombre, valor] : guardada.Campos())
        antes[nombre] = valor;
    // A field the saved document lacks counts as empty, so a new field with an empty value gives
    // no line.
    for (auto& [nombre, valor] : recuperada.Campos()) {
        const auto it = antes.find(nombre);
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
    // Saved first: if that throws, the copy is still there to recover from.
    TSolicitud::DesdeXml(copia.xml).Guardar(documento);
    BorrarRecuperacion(documento);
}

} // namespace vintara
