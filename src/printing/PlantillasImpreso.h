#pragma once
// The page templates a print uses, chosen by the request type and the submission mode, and
// read from the workspace's templates folder: decrypted into memory only, never written
// plain. Template files are Windows-1252 (or UTF-8 when their declaration says so); the
// reader hands back UTF-8.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vintara {

inline constexpr std::string_view PlantillaPagina3 = "VNTA12_formulari_pag3";
inline constexpr std::string_view PlantillaPagina4 = "VNTA12_formulari_pag4";

// "VNTA12_formulari_pag1" + "_2"/"_3" (tipo_solicitud) + "_telem" (electronic submission).
std::string PlantillaPagina1(std::string_view tipoSolicitud, bool telematico);
// "VNTA12_formulari_pag5" + "_3" (altresajuts "N") + "_telem".
std::string PlantillaPagina5(std::string_view altresajuts, bool telematico);

// Gives the page text of a template by its base name; throws ErrorVintara when it cannot.
using LectorPlantilla = std::function<std::string(const std::string& base)>;

// Reads carpeta / (base + ".bd") with the container passphrase.
LectorPlantilla LectorPlantillasCifradas(std::filesystem::path carpeta, std::string clave);

// A template's bytes as UTF-8 text, by the encoding its declaration names.
std::string TextoPlantilla(std::string_view bytes);

// Removes plain copies that older versions left in the templates and lists folders
// ("VNTA12_formulari_pag1.xml" … "pag5", "PlantillaBorrador.xml", "barras.jpg").
void BorrarPlantillasPlanas(const std::filesystem::path& plantillas,
                            const std::filesystem::path& listados);

} // namespace vintara
