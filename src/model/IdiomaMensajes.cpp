/*
 * Settles the language that messages come out in and holds that choice for the whole process. The
 * setting and the locale found by LocaleSistema feed ElegirIdiomaMensajes, which accepts Spanish
 * only once CatalogoCompleto has passed it; the result goes to EstablecerIdiomaMensajes.
 * IdiomaMensajes hands out a reference to the one string kept in Elegido, so a later change shows
 * through references already taken.
 */
#include "model/IdiomaMensajes.h"

#include <cstdlib>
#include <utility>

#include "model/Mensajes.h"

namespace vintara {
namespace {

std::string& Elegido() {
    static std::string idioma = "cat";
    return idioma;
}

// Every code has a text of the language's own: not a fallback nor "No Definido".
bool CatalogoCompleto(std::string_view idioma, const std::filesystem::path& carpeta) {
    try {
        for (const auto codigo : CodigosMensaje) {
            const std::string texto = ObtenerMensaje(codigo, idioma, carpeta);
            // These beginnings match the fixed texts ObtenerMensaje returns for a missing table,
            // so rewording them there means changing them here too.
            if (texto == "No Definido" || texto.rfind("No se encuentra", 0) == 0 ||
                texto.rfind("No es troba", 0) == 0)
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

std::string IdiomaDeLocale(std::string_view locale) {
    // Without a separator the search gives npos and substr keeps the whole name, so a bare "es" is
    // recognised as well.
    const std::string_view lengua = locale.substr(0, locale.find_first_of("_.@"));
    if (lengua == "ca")
        return "cat";
    if (lengua == "es")
        return "es";
    return {};
}

std::string LocaleSistema() {
    // A variable that is set but empty counts as unset and the next one is tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(variable); v && *v)
            return v;
    return {};
}

std::string ElegirIdiomaMensajes(std::string_view ajuste, std::string_view locale,
                                 const std::filesystem::path& carpetaPrograma) {
    std::string pedido =
        ajuste == "cat" || ajuste == "es" ? std::string(ajuste) : IdiomaDeLocale(locale);
    if (pedido == "es" && CatalogoCompleto(pedido, carpetaPrograma))
        return pedido;
    return "cat";
}

void EstablecerIdiomaMensajes(std::string idioma) {
    Elegido() = std::move(idioma);
}

const std::string& IdiomaMensajes() {
    return Elegido();
}

} // namespace vintara
