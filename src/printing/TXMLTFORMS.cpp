#include "printing/TXMLTFORMS.h"

#include <algorithm>

#include "printing/TextosImpresion.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Zlib.h"
#include "storage/Xml.h"

namespace vintara {

namespace {

constexpr std::string_view CRLF = "\r\n";

} // namespace

void TXMLTFORMS::AnadirDocumento(std::string_view texto) {
    AnadirDocumento(texto, documentos_.size());
}

void TXMLTFORMS::AnadirDocumento(std::string_view texto, std::size_t posicion) {
    TDocumento d = LeerPagina(texto);
    documentos_.insert(documentos_.begin() +
                           static_cast<std::ptrdiff_t>(std::min(posicion, documentos_.size())),
                       std::move(d));
}

void TXMLTFORMS::AnadirAnexo(std::string nombre, std::string datos, int formato) {
    anexos_.push_back({std::move(nombre), formato, std::move(datos)});
}

std::string TXMLTFORMS::TextoDocumento(std::size_t i) const {
    if (i >= documentos_.size())
        return {};
    std::string r(CRLF);
    r += documentos_[i].texto;
    r += CRLF;
    return r;
}

std::string TXMLTFORMS::SerializarTForms(int modo) const {
    std::string t;
    std::size_t total = 512;
    for (const auto& d : documentos_)
        total += d.texto.size() + 4;
    for (const auto& a : anexos_)
        total += a.nombre.size() + a.datos.size() + 96;
    t.reserve(total);
    auto linea = [&t](std::string_view s) {
        t += s;
        t += CRLF;
    };
    linea("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    linea("<tforms>");
    for (std::size_t i = 0; i < documentos_.size(); ++i)
        t += TextoDocumento(i);
    linea("<procedure></procedure>");
    linea("<workflow>");
    linea("</workflow>");
    linea("<instance>");
    linea("</instance>");
    linea("<attachments>");
    for (const auto& a : anexos_) {
        linea("\t<attachment>");
        linea("\t\t<name>" + a.nombre + "</name>");
        if (a.formato == FormatoB64)
            linea("\t\t<format>B64</format>");
        else if (a.formato == FormatoZlibB64)
            linea("\t\t<format>ZLIB_B64</format>");
        linea("\t\t<data>" + a.datos + "</data>");
        linea("\t</attachment>");
    }
    linea("</attachments>");
    linea("<security>");
    linea(" <signatures>");
    linea(" </signatures>");
    linea("</security>");
    linea("</tforms>");

    std::string cp = Utf8ACp1252(t);
    switch (modo) {
    case 0:
        return cp;
    case 1:
        return CodificarBase64(cp);
    case 2:
        return ComprimirZlib(cp);
    case 3:
        return ComprimirBase64(cp);
    default:
        throw ErrorVintara("Mode de serialització desconegut: " + std::to_string(modo));
    }
}

void TXMLTFORMS::GuardarTForms(const std::filesystem::path& ruta, int modo) const {
    if (ruta.empty())
        throw ErrorVintara(std::string(TextosImpresion::ErrorGuardarSinRuta));
    EscribirFicheroAtomico(ruta, SerializarTForms(modo));
}

} // namespace vintara
