/*
 * Decides which names an attached report may have and where it is found. LimpiarNombreAdjunto
 * reduces a chosen name to plain ASCII, and RutaAdjunto turns a stored name into a path, refusing
 * whatever is not a single file name.
 */
#include "printing/NombreAdjunto.h"

#include <vector>

#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

bool EsAlfanumerico(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The accented vowels the name keeps (as their bare letter); 0 for anything else.
char VocalSinAcento(char32_t c) {
    switch (c) {
    case U'à':
    case U'á':
    case U'ä':
        return 'a';
    case U'è':
    case U'é':
    case U'ë':
        return 'e';
    case U'ì':
    case U'í':
    case U'ï':
        return 'i';
    case U'ò':
    case U'ó':
    case U'ö':
        return 'o';
    case U'ù':
    case U'ú':
    case U'ü':
        return 'u';
    case U'À':
    case U'Á':
    case U'Ä':
        return 'A';
    case U'È':
    case U'É':
    case U'Ë':
        return 'E';
    case U'Ì':
    case U'Í':
    case U'Ï':
        return 'I';
    case U'Ò':
    case U'Ó':
    case U'Ö':
        return 'O';
    case U'Ù':
    case U'Ú':
    case U'Ü':
        return 'U';
    default:
        return 0;
    }
}

} // namespace

bool EsNombrePDF(std::string_view ruta) {
    return ruta.find(".pdf") != std::string_view::npos ||
           ruta.find(".PDF") != std::string_view::npos;
}

std::string LimpiarNombreAdjunto(std::string_view nombre) {
    std::vector<char32_t> caracteres;
    for (std::size_t i = 0; i < nombre.size();)
        caracteres.push_back(SiguienteCaracter(nombre, i));
    // Counted in characters, not bytes, so an accented letter near the end counts once.
    // "informe.jpeg" has 12, the first 8 give "informe" once the dot is dropped, and ".jpeg" is
    // added below.
    const std::size_t base = caracteres.size() > 4 ? caracteres.size() - 4 : 0;
    std::string limpio;
    for (std::size_t i = 0; i < base; ++i) {
        const char32_t c = caracteres[i];
        if (EsAlfanumerico(c))
            limpio += static_cast<char>(c);
        else if (const char v = VocalSinAcento(c))
            limpio += v;
    }
    // Searching bytes is enough, since no UTF-8 sequence contains the byte of ".". Accented
    // letters in the extension are dropped, not turned into their bare vowel.
    const auto punto = nombre.rfind('.');
    if (punto != std::string_view::npos) {
        limpio += '.';
        for (char c : nombre.substr(punto + 1))
            if (EsAlfanumerico(static_cast<unsigned char>(c)))
                limpio += c;
    }
    return limpio;
}

std::optional<std::filesystem::path> RutaAdjunto(const std::filesystem::path& carpeta,
                                                 std::string_view ruta) {
    if (ruta.empty() || ruta == "." || ruta == "..")
        return std::nullopt;
    // Read as unsigned so that UTF-8 bytes from 0x80 on do not pass for control characters.
    // Refusing "/" also rules out an absolute path, which would replace carpeta when joined.
    for (unsigned char c : ruta)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return std::nullopt;
    return carpeta / std::filesystem::path(std::string(ruta));
}

} // namespace vintara
