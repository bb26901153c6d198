#pragma once
// Texts of the print document and the converter job, in one place.
#include <string_view>

namespace vintara::TextosImpresion {

inline constexpr std::string_view ErrorAbrirXml = "Error al abrir el XML del proceso: ";
inline constexpr std::string_view ErrorGuardarSinRuta = "guardar:debe indicar una ruta";
// Post-processing reports an output it cannot write with this text.
inline constexpr std::string_view ProcesoSinAcceso = "El proceso no tiene acceso";
inline constexpr std::string_view ComproveArxiu = "Comprove que l'arxiu";
inline constexpr std::string_view NoEstigaUtilitzat = "no estiga sent utilitzat.";
// Failures the converter leaves without a text of its own.
inline constexpr std::string_view ConversorSinResposta =
    "El conversor no ha donat cap resposta. Comprove la instal·lació de Java.";
inline constexpr std::string_view ConversorSinDocumento = "El conversor no ha generat el document ";

} // namespace vintara::TextosImpresion
