#pragma once
// The language of the message catalogue, chosen once when a program starts instead of being
// fixed (shell/IdiomaEspacio.h reads the setting): the setting `idioma/valor` when it names
// one ("cat", "es"), else the system's locale
// (LC_ALL, LC_MESSAGES, LANG). A language is only taken when its table gives a text of its
// own for every code the checks produce; otherwise the messages stay Catalan, so that a
// message never comes out half in one language and half in another.
#include <filesystem>
#include <string>
#include <string_view>

namespace vintara {

// "cat" or "es" for a locale name ("es_ES.UTF-8", "ca_ES@valencia"); empty when neither.
std::string IdiomaDeLocale(std::string_view locale);

// The locale the system asks for messages, as POSIX orders the variables.
std::string LocaleSistema();

// The choice itself: `ajuste` is the setting's value (empty or "auto": follow the locale).
std::string ElegirIdiomaMensajes(std::string_view ajuste, std::string_view locale,
                                 const std::filesystem::path& carpetaPrograma);

// Makes `idioma` ("cat" or "es", as ElegirIdiomaMensajes returns it) the language every
// message of this process uses.
void EstablecerIdiomaMensajes(std::string idioma);

// The language chosen ("cat" until a choice is made).
const std::string& IdiomaMensajes();

} // namespace vintara
