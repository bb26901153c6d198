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
    AnadirDocumento(LeerPagina(texto), posicion);
}

void TXMLTFORMS::AnadirDocumento(TDocumento d, std::size_t posicion) {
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

std::string TXMLTFORMS::SerializarTForms(int modo) const& {
    return Serializar(documentos_, anexos_, nullptr, modo);
}

std::string TXMLTFORMS::SerializarTForms(int modo) && {
    return Serializar(documentos_, anexos_, &documentos_, modo);
}

std::string TXMLTFORMS::Serializar(const std::vector<TDocumento>& documentos,
                                   const std::vector<TAnexo>& anexos,
                                   std::vector<TDocumento>* soltar, int modo) {
    std::string t;
    std::size_t total = 512;
    for (const auto& d : documentos)
        total += d.texto.size() + 4;
    for (const auto& a : anexos)
        total += a.nombre.size() + a.datos.size() + 96;
    t.reserve(total);
    // Written straight in Windows-1252: no UTF-8 copy of the whole text is made first.
    auto linea = [&t](std::string_view s) {
        AnadirUtf8ACp1252(t, s);
        t += CRLF;
    };
    linea("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
    linea("<tforms>");
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        t += CRLF;
        AnadirUtf8ACp1252(t, documentos[i].texto);
        t += CRLF;
        // A print document on its way out gives each page's memory back once it is written.
        if (soltar)
            std::string().swap((*soltar)[i].texto);
    }
    linea("<procedure></procedure>");
    linea("<workflow>");
    linea("</workflow>");
    linea("<instance>");
    linea("</instance>");
    linea("<attachments>");
    for (const auto& a : anexos) {
        linea("\t<attachment>");
        linea("\t\t<name>" + a.nombre + "</name>");
        if (a.formato == FormatoB64)
            linea("\t\t<format>B64</format>");
        else if (a.formato == FormatoZlibB64)
            linea("\t\t<format>ZLIB_B64</format>");
        AnadirUtf8ACp1252(t, "\t\t<data>");
        AnadirUtf8ACp1252(t, a.datos);
        linea("</data>");
        linea("\t</attachment>");
    }
    linea("</attachments>");
    linea("<security>");
    linea(" <signatures>");
    linea(" </signatures>");
    linea("</security>");
    linea("</tforms>");

    switch (modo) {
    case 0:
        return t;
    case 1:
        return CodificarBase64(t);
    case 2:
        return ComprimirZlib(t);
    case 3:
        return ComprimirBase64(t);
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
