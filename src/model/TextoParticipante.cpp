#include "model/TextoParticipante.h"

#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"

namespace vintara {

std::string CodificarMarcadoParticipante(std::string_view marcadoUtf8) {
    std::string texto(DeclaracionLatin1);
    texto += marcadoUtf8;
    return CodificarBase64(Utf8ACp1252(texto));
}

std::string CodificarTextoParticipante(const TXml& xml) {
    return CodificarMarcadoParticipante(XmlNodo(xml.Raiz()));
}

std::string TextoPlanoParticipante(std::string_view base64) {
    return Cp1252AUtf8(DecodificarBase64(base64));
}

std::optional<TXml> DecodificarTextoParticipante(std::string_view base64) {
    const std::string plano = TextoPlanoParticipante(base64);
    if (plano.empty())
        return std::nullopt;
    // The text is UTF-8 now: its declaration (which names ISO-8859-1) must not be obeyed.
    std::string_view texto = plano;
    if (texto.rfind("<?xml", 0) == 0) {
        const auto fin = texto.find("?>");
        if (fin == std::string::npos)
            return std::nullopt;
        texto.remove_prefix(fin + 2);
    }
    try {
        return TXml::Leer(texto);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace vintara
