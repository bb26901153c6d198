#include "storage/IdentidadDocumento.h"

#include <array>
#include <ctime>

#include "storage/Documento.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

std::string NuevaCreacion() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char fecha[32];
    std::strftime(fecha, sizeof fecha, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::array<unsigned char, 8> azar{};
    BytesAleatorios(azar.data(), azar.size());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s = std::string(fecha) + "-";
    for (unsigned char c : azar) {
        s += kHex[c >> 4];
        s += kHex[c & 0xF];
    }
    return s;
}

TIdentidadDocumento IdentidadEnFichero(const std::filesystem::path& fichero) {
    TIdentidadDocumento id;
    id.creacion = TSolicitud::CabeceraEnFichero(fichero, "creacion");
    id.huella = TSolicitud::CabeceraEnFichero(fichero, "hash");
    id.proyecto = TSolicitud::CampoEnFichero(fichero, "xmlCodiproj");
    return id;
}

bool PerteneceA(const std::optional<TIdentidadDocumento>& registro,
                const TIdentidadDocumento& documento) {
    if (!registro)
        return documento.creacion.empty();
    return registro->creacion == documento.creacion && registro->proyecto == documento.proyecto;
}

void EscribirIdentidad(NodoXml padre, const TIdentidadDocumento& id) {
    NodoXml d = AnadirHijo(padre, "documento");
    AnadirHijo(d, "proyecto", id.proyecto);
    AnadirHijo(d, "creacion", id.creacion);
    AnadirHijo(d, "huella", id.huella);
}

std::optional<TIdentidadDocumento> LeerIdentidad(NodoXml padre) {
    NodoXml d = BuscarHijo(padre, "documento");
    if (!d)
        return std::nullopt;
    return TIdentidadDocumento{TextoNodo(BuscarHijo(d, "proyecto")),
                               TextoNodo(BuscarHijo(d, "creacion")),
                               TextoNodo(BuscarHijo(d, "huella"))};
}

} // namespace vintara
