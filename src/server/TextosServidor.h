#pragma once
// Every text of the server exchange that the user may see, in one place.
#include <string_view>

namespace vintara::TextosServidor {

// HTTP client (wrapper texts; they stay inside the client).
inline constexpr std::string_view SinConexion = "No se ha podido conectar con el servidor.";
inline constexpr std::string_view ErrorEnPost = "Error en Post:";

// Connection window.
inline constexpr std::string_view Intentando = "Intentant conectar, espere...";
inline constexpr std::string_view Conectado = "Conectado con el servido.";
inline constexpr std::string_view Finalizada = "Conexión finalizada.";
inline constexpr std::string_view Cancelando = "Cancelando ... ";

// Server operations.
inline constexpr std::string_view VersionAntes = "Vostè té instal·lada la versió ";
inline constexpr std::string_view VersionDespues =
    " és necessari que es descarregui la darrera versió que trobarà a ";
inline constexpr std::string_view Acceso = "Vosté no està autoritzat per a usar aquest servei.";
inline constexpr std::string_view WsAcceso =
    "No s'ha pogut contactar amb el servei de càrrega de dades.";
inline constexpr std::string_view Expvnt001 =
    "(EXPVNT-001) - El codi projecte introduït no és correcte";
inline constexpr std::string_view Expvnt002 =
    "(EXPVNT-002) - El codi web introduït no és correcte o no correspon a aquest projecte";
inline constexpr std::string_view Expvnt003 = "(EXPVNT-003) - El projecte no es pot justificar";
inline constexpr std::string_view ErrorObtener = "S'ha produït el següent error:.";
inline constexpr std::string_view Hashroin = "Error de seguretat, si us plau intenteu-ho més tard.";
inline constexpr std::string_view ErrorEnviar =
    "Error al contactar amb el servidor, si us plau intenteu-ho més tard. Error: ";
inline constexpr std::string_view EnviadaTelematica =
    "Sol·licitud enviada amb èxit, ara pot generar la sol·licitud.";
inline constexpr std::string_view EnviadaPapel =
    "Sol·licitud enviada amb èxit, ara pot imprimir la sol·licitud.";

// Failures this system names although the exchange itself gives no text for them.
inline constexpr std::string_view CertificadoNoValido =
    "No s'ha pogut verificar el certificat del servidor; la connexió s'ha interromput.";
inline constexpr std::string_view RespuestaExcesiva =
    "La resposta del servidor supera la mida màxima admesa.";
inline constexpr std::string_view RespuestaNoValida =
    "La resposta del servidor no conté unes dades de projecte vàlides.";

// Why an exchange ended without an answer (the connection window shows its own texts).
inline constexpr std::string_view CausaSinConexion =
    "No s'ha pogut connectar amb el servidor: no hi ha res escoltant a l'adreça configurada, "
    "o la xarxa no hi arriba.";
inline constexpr std::string_view CausaCortada =
    "La connexió amb el servidor s'ha tallat, o el servidor ha deixat de respondre, abans de "
    "rebre la resposta sencera.";
inline constexpr std::string_view CausaTiempoAgotado =
    "El servidor no ha acabat de respondre dins del temps màxim fixat.";
inline constexpr std::string_view CausaCancelada = "L'operació s'ha cancel·lat.";
inline constexpr std::string_view CausaRespuestaVacia = "El servidor ha respost sense cap dada.";

// A submission whose outcome is unknown.
inline constexpr std::string_view PresentacionSinConfirmar =
    "No s'ha pogut confirmar que l'agència hagi acceptat les dades. La sol·licitud no queda "
    "presentada i el codi obtingut es conserva: quan torneu a obrir la sol·licitud o a obtenir "
    "el codi, podreu reprendre l'enviament amb aquest mateix codi o descartar-lo.";
inline constexpr std::string_view AceptadaSinGuardar =
    "L'agència ha acceptat les dades, però la sol·licitud no s'ha pogut desar com a presentada "
    "(el codi es conserva i es tornarà a oferir en obrir-la): ";
inline constexpr std::string_view SinPresentacionPendiente =
    "Aquesta sol·licitud no té cap presentació pendent.";

// Settings file.
inline constexpr std::string_view ErrorLeerConfiguracion =
    "ERROR al leer el fichero de configuración:";

} // namespace vintara::TextosServidor
