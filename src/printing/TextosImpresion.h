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
// A print that found the disk full; the earlier PDF, if any, is left as it was.
inline constexpr std::string_view DiscoLleno1 = "No hi ha prou espai al disc per a desar '";
inline constexpr std::string_view DiscoLleno2 =
    "'. Alliberi espai i torni a imprimir; el document anterior no s'ha modificat.";
// The job's own files.
inline constexpr std::string_view NoEscrito = "No s'ha pogut escriure ";
inline constexpr std::string_view NoCarpeta = "No es pot crear la carpeta ";

// Building the print document.
inline constexpr std::string_view DatosParticipanteIlegibles =
    "No s'han pogut llegir les dades desades del participant ";
// The print commands.
inline constexpr std::string_view GenerandoPDF = "Generant PDF";
inline constexpr std::string_view SinJava =
    "No disposa de l'aplicació Java, que és necessari per a poder visualitzar aquests "
    "formularis;sense aquest producte l'aplicació no pot generar els formularis. Vostè ha "
    "d'anar en Configuració y polsar en Instal·lar Java.";
inline constexpr std::string_view NoCreado = "No s'ha pogut crear el Formulari.";
inline constexpr std::string_view NoGenerado = "Formulari No Generat";
inline constexpr std::string_view ErrorProducido = "S'ha produït el següent error: ";
inline constexpr std::string_view AdjuntoNoValido = "El nom del fitxer adjunt no és vàlid: ";

} // namespace vintara::TextosImpresion
