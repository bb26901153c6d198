/*
 * Trims a proposed name and then tests it in an order that decides which message the user sees:
 * empty first, forbidden content next, length last. The full check relies on the text rule, which
 * in turn applies the character rule to each decoded character.
 */
#include "shell/NombreSolicitud.h"

#include "shell/TextosPanel.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {

bool CaracterPermitidoEnNombre(char32_t c) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return false;
    switch (c) {
    case U'"':
    case U'|':
    case U'/':
    case U':':
    case U'<':
    case U'>':
    case U'?':
    case U'\\':
        return false;
    default:
        return true;
    }
}

bool TextoPermitidoEnNombre(std::string_view texto) {
    if (!EsUtf8Valido(texto) || !CabeEnCp1252(texto))
        return false;
    // The loop has no step of its own: SiguienteCaracter moves i past the character it decodes.
    for (std::size_t i = 0; i < texto.size();)
        if (!CaracterPermitidoEnNombre(SiguienteCaracter(texto, i)))
            return false;
    return true;
}

std::string RecortarNombre(std::string_view nombre) {
    // Bytes of a multi-byte UTF-8 character are 0x80 or more, so trimming by bytes cannot split
    // one; as signed values they would count as blanks.
    auto blanco = [](unsigned char c) { return c <= 0x20 || c == 0x7F; };
    std::size_t i = 0, j = nombre.size();
    while (i < j && blanco(nombre[i]))
        ++i;
    while (j > i && blanco(nombre[j - 1]))
        --j;
    return std::string(nombre.substr(i, j - i));
}

Resultado<std::string> NormalizarNombreSolicitud(std::string_view nombre, std::size_t maximo) {
    std::string n = RecortarNombre(nombre);
    if (n.empty())
        return Resultado<std::string>::Error(std::string(TextosPanel::NombreVacio));
    // Two dots are refused anywhere: "a..b" fails, "a.b" passes.
    const bool valido = n != "." && n.find("..") == std::string::npos && TextoPermitidoEnNombre(n);
    if (!valido)
        return Resultado<std::string>::Error(std::string(TextosPanel::NombreNoValido));
    if (const std::size_t longitud = ContarCaracteres(n); longitud > maximo)
        return Resultado<std::string>::Error(TextosPanel::TextoNombreLargo(maximo, longitud));
    return n;
}

} // namespace vintara
