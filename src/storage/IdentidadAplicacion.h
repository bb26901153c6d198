#pragma once
// Fixed identity of the application: folder names, document extension and the version
// stamps written into documents and sent to the agency. Paths are always
// workspace folder + constant + file name; no other file keeps a copy of these values.
#include <string_view>

namespace vintara::IdentidadAplicacion {

inline constexpr std::string_view CarpetaAyuda = "Ajuda/";
inline constexpr std::string_view CarpetaListados = "Llistats/";
inline constexpr std::string_view CarpetaSolicitudes = "Sol·licituds/";
inline constexpr std::string_view CarpetaPlantillas = "Plantillas/";
inline constexpr std::string_view CarpetaImagenes = "PNG/";
inline constexpr std::string_view CarpetaPDF = "PDF/";
inline constexpr std::string_view CarpetaTemporales = "temporals/";
inline constexpr std::string_view CarpetaJava = "java/";
inline constexpr bool CifrarDocumentos = true;
inline constexpr std::string_view ExtensionDocumento = ".zef";
inline constexpr std::string_view CodigoProyecto = "ZEFOR_2010";
inline constexpr std::string_view VersionFormulario = "VNT13";
inline constexpr std::string_view VersionProyecto = "06/07/2012";
inline constexpr std::string_view VersionPrograma = "2.3";

inline constexpr std::string_view TituloAplicacion = "Vintara";
inline constexpr std::string_view TituloVentanaPrincipal = "Imprès de Dovovaridirins";
inline constexpr std::string_view TextoBarraEstado = "VINTARA";
inline constexpr std::string_view FicheroAyudaPrincipal = "Ajut-VNT12.hlp";
inline constexpr std::string_view FicheroConfiguracion = "conf.bd";
inline constexpr std::string_view FicheroPrimeraVez = "primera.bd";

} // namespace vintara::IdentidadAplicacion
