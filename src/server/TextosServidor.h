/*
 * Fixed wording for the connection window, the server operations and their failures, plus a few
 * inline functions that build a sentence around a run-time value. The constants are views over
 * string literals: they need no allocation and stay valid for the whole run, but a caller has to
 * make a std::string of one before appending to it, as ThttpRTC.cpp does. Several are only the
 * start or the middle of a sentence, so their leading and trailing spaces and colons are part of
 * how callers join them. The functions return a new std::string and insert their arguments exactly
 * as received.
 */
#pragma once
// Every text of the server exchange that the user may see, in one place.
#include <string>
#include <string_view>

namespace vintara::TextosServidor {

// HTTP client (wrapper texts; they stay inside the client).
inline constexpr std::string_view SinConexion = "No se ha podido conectar con el servidor.";
// Ends at the colon without a space, so the client code that adds a detail supplies its own
// separator, as in " resposta massa gran". Failures of a Get carry this prefix too, because Post
// and Get share one execution path.
inline constexpr std::string_view ErrorEnPost = "Error en Post:";

// Connection window.
inline constexpr std::string_view Intentando = "Intentant conectar, espere...";
inline constexpr std::string_view Conectado = "Conectado con el servido.";
inline constexpr std::string_view Finalizada = "Conexión finalizada.";
inline constexpr std::string_view Cancelando = "Cancelando ... ";
inline constexpr std::string_view CaptionConexion = "Connexió";
inline constexpr std::string_view GrupoConexion = "Dades de la connexió:";
inline constexpr std::string_view EtiquetaTiempo = "Temps transcorregut (m:ss):";
inline constexpr std::string_view EtiquetaEnviados = "Bytes enviats:";
inline constexpr std::string_view EtiquetaRecibidos = "Bytes rebuts:";
inline constexpr std::string_view BotonConectar = "Connectar";
inline constexpr std::string_view BotonSortir = "Sortir";

// Server operations.
inline constexpr std::string_view VersionAntes = "Vostè té instal·lada la versió ";
inline constexpr std::string_view VersionDespues =
    " és necessari que es descarregui la darrera versió que trobarà a ";
inline constexpr std::string_view Acceso = "Vosté no està autoritzat per a usar aquest servei.";
inline constexpr std::string_view WsAcceso =
    "No s'ha pogut contactar amb el servei de càrrega de dades.";
// The code in parentheses is part of the literal, so it appears wherever the message does. The
// three EXPVNT texts keep apart a wrong project code, a wrong or mismatched web code and a project
// that cannot be justified.
inline constexpr std::string_view Expvnt001 =
    "(EXPVNT-001) - El codi projecte introduït no és correcte";
inline constexpr std::string_view Expvnt002 =
    "(EXPVNT-002) - El codi web introduït no és correcte o no correspon a aquest projecte";
inline constexpr std::string_view Expvnt003 = "(EXPVNT-003) - El projecte no es pot justificar";
inline constexpr std::string_view ErrorObtener = "S'ha produït el següent error:.";
inline constexpr std::string_view Hashroin = "Error de seguretat, si us plau intenteu-ho més tard.";
// Ends in "Error: " with the space included, so the reason can be appended directly. One of the
// Motivo texts below fits there when the exchange itself supplies no words.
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

// Confirmation before obtaining the code.
inline constexpr std::string_view CaptionConfirmacion = "Confirmació d'obtenció del codi TOLVI.";
// One element per paragraph. Adjacent literals without a comma between them are joined by the
// compiler, so a lost comma would silently merge two paragraphs, and a line break inside a
// paragraph needs its space within the quotes. The array size is deduced, so a range-for picks up
// an added paragraph.
inline constexpr std::string_view Confirmacion[] = {
    "Cal que s'asseguri de que les informacions i dades emplenades són correctes.",
    "Si desitja connectar-se i obtenir l'identificador premi \"Acceptar\". En el cas que en "
    "aquest moment no desitgi obtenir el codi, premi \"Cancel·lar\". ",
    "Una vegada que hagi obtingut el codi TOLVI el formulari quedarà bloquejat. Si desitja fer "
    "alguna modificació, caldrà prémer el botó \"Editar\" i s'esborrarà el codi assignat. Un "
    "cop fets els canvis oportuns premi el botó \"Obtenir codi TOLVI\"",
};
// The second paragraph of Confirmacion quotes this caption and the next one word for word; a
// change here has to be made there as well, or the text would name buttons that do not exist.
inline constexpr std::string_view BotonAcceptar = "Acceptar";
inline constexpr std::string_view BotonCancelar = "Cancel·lar";
inline constexpr std::string_view EsperaEnvio = "Processant abans de l'enviament";

// Warning window after a failure to obtain the code, and printing without a code.
inline constexpr std::string_view CaptionPresentar = "Avís: Error a l'obtenir el codi ";
inline constexpr std::string_view PresentarError =
    "Ha succeït el següent error a l'hora d'obtenir el codi:";
inline constexpr std::string_view ErrorDeConexion = "Error de connexió";
inline constexpr std::string_view PresentarParrafos[] = {
    "És recomanable que solucioni l'error i torni a intentar, més tard, obtenir el codi TOLVI; "
    "ja que d'aquesta manera la seva sol·licitud serà tramitada de forma més ràpida.",
    "Si vostè es connecta a internet mitjançant un servidor Proxy cal que torni al formulari, "
    "marqui la casella \"Conf.internet\" i indiqui els valors de connexió.",
    "Si vostè decideix intentar-ho més tard, cal que premi el botó \"Tornar al formulari\".",
};
inline constexpr std::string_view PresentarTitulo =
    "Si de totes maneres vostè desitja imprimir la sol·licitud, premi \"Imprimir sol·licitud "
    "sense codi\".";
// The ampersand marks the access key in the usual toolkit convention. The keys of this caption and
// the next two are T, A and I, and they need to stay different if the buttons share a window.
inline constexpr std::string_view BotonTornar = "&Torna al formulari";
inline constexpr std::string_view BotonAjuda = "&Ajuda";
inline constexpr std::string_view BotonSinCodigo = "&Imprimir sol·licitud sense codi";
// A file name, not wording: translating or rephrasing it would break the lookup of the help text.
inline constexpr std::string_view AyudaSinCodigo = "ajuda_sensecodi.rvf";
inline constexpr std::string_view CaptionInformacionSinCodigo = "Informació";
inline constexpr std::string_view ConfirmarSinCodigo =
    "Si per qualsevol motiu no ha pogut aconseguir el codi TOLVI és recomanable que ho torni a "
    "intentar més tard ja que d'aquesta manera la seva sol·licitud serà tramitada de forma més "
    "ràpida. Si encara això, desitja imprimir-la, premi l'opció acceptar";
// The code is made on this machine, not given by the server: the message must not say it was
// obtained.
inline constexpr std::string_view CodigoLocalObtenido =
    "S'ha generat un codi local en aquest equip, sense el servidor; ara pot imprimir la "
    "sol·licitud.";

// Why an exchange gave no answer, appended where a message would otherwise end with
// nothing.
inline constexpr std::string_view MotivoRefusada =
    "No s'ha pogut connectar amb el servidor: la connexió ha estat refusada.";
inline constexpr std::string_view MotivoHostDesconocido =
    "No s'ha pogut connectar amb el servidor: no s'ha trobat l'adreça del servidor.";
// The form without a duration, for when the length of the wait is not known; TextoTiempoAgotado
// says the same with the seconds.
inline constexpr std::string_view MotivoTiempoAgotado =
    "El servidor no ha respost a temps (temps d'espera esgotat).";
inline constexpr std::string_view MotivoConexionSegura =
    "No s'ha pogut establir la connexió segura (TLS) amb el servidor.";
inline constexpr std::string_view MotivoCortada =
    "La connexió amb el servidor s'ha interromput abans de rebre la resposta.";
inline constexpr std::string_view MotivoCancelada = "La connexió ha estat cancel·lada.";
inline constexpr std::string_view MotivoOtro =
    "No s'ha pogut completar la connexió amb el servidor.";
inline constexpr std::string_view SinRespuesta = "El servidor no ha enviat cap resposta.";
// The same, naming what is known: how long the time-out waited, the proxy that failed.
inline std::string Segundos(unsigned n) {
    // Only exactly 1 takes the singular: 1 gives "1 segon", while 0 gives "0 segons" and 30 gives
    // "30 segons".
    return std::to_string(n) + (n == 1 ? " segon" : " segons");
}
inline std::string TextoTiempoAgotado(unsigned segundos) {
    // The wait is written whatever its value, so a 0 would read "s'ha esperat 0 segons". Pass only
    // a wait that is known.
    return "El servidor no ha respost a temps (temps d'espera esgotat): s'ha esperat " +
           Segundos(segundos) + " sense rebre'n resposta.";
}
inline std::string TextoProxyRefusado(const std::string& proxy) {
    return "No s'ha pogut connectar amb el servidor intermediari (proxy) " + proxy +
           ": la connexió ha estat refusada. Comproveu la configuració d'internet del "
           "formulari (\"Conf.internet\").";
}
inline std::string TextoProxyDesconocido(const std::string& proxy) {
    return "No s'ha pogut connectar amb el servidor intermediari (proxy) " + proxy +
           ": no s'ha trobat la seva adreça. Comproveu la configuració d'internet del "
           "formulari (\"Conf.internet\").";
}
inline std::string TextoProxySinRespuesta(const std::string& proxy, unsigned segundos) {
    // A wait of 0 means unknown here and drops the whole parenthesis. With 30 the sentence has "no
    // ha respost a temps (s'ha esperat 30 segons)."; with 0 it goes straight from "a temps" to the
    // full stop.
    return "El servidor intermediari (proxy) " + proxy + " no ha respost a temps" +
           (segundos > 0 ? " (s'ha esperat " + Segundos(segundos) + ")" : std::string()) +
           ". Comproveu la configuració d'internet del formulari (\"Conf.internet\").";
}
// Which check the server's certificate failed.
inline constexpr std::string_view CertificadoNoConfiable =
    "No s'ha pogut verificar el certificat del servidor: no l'ha emès cap autoritat de "
    "certificació de confiança d'aquest equip; la connexió s'ha interromput.";
inline constexpr std::string_view CertificadoCaducado =
    "El certificat del servidor ha caducat; la connexió s'ha interromput.";
// Points at the local clock because a date set too far back makes a good certificate look as if
// its validity had not begun.
inline constexpr std::string_view CertificadoAunNoValido =
    "El certificat del servidor encara no és vàlid (comproveu la data i l'hora d'aquest "
    "equip); la connexió s'ha interromput.";
inline std::string TextoCertificadoOtroServidor(const std::string& host) {
    return "El certificat del servidor no correspon a l'adreça " + host +
           " (és d'un altre servidor); la connexió s'ha interromput.";
}
inline constexpr std::string_view EstadoSinTexto = "Resposta d'error del servidor";

// A submission whose outcome is unknown.
inline constexpr std::string_view PresentacionSinConfirmar =
    "No s'ha pogut confirmar que l'agència hagi acceptat les dades. La sol·licitud no queda "
    "presentada i el codi obtingut es conserva: quan torneu a obrir la sol·licitud o a obtenir "
    "el codi, podreu reprendre l'enviament amb aquest mateix codi o descartar-lo. Si ara "
    "trieu «Imprimir sol·licitud sense codi», aquest codi es descarta.";
// Ends with a colon and a space because the cause of the failed save is meant to follow. The
// sentence keeps two facts apart: the data were accepted, yet the request is not stored as
// submitted.
inline constexpr std::string_view AceptadaSinGuardar =
    "L'agència ha acceptat les dades, però la sol·licitud no s'ha pogut desar com a presentada "
    "(el codi es conserva i es tornarà a oferir en obrir-la): ";
inline constexpr std::string_view SinPresentacionPendiente =
    "Aquesta sol·licitud no té cap presentació pendent.";

// Settings file.
inline constexpr std::string_view ErrorLeerConfiguracion =
    "ERROR al leer el fichero de configuración:";

} // namespace vintara::TextosServidor
