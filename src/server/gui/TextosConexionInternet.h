/*
 * Holds the captions, labels and messages of the dialog as compile-time constants that including
 * files share without a definition elsewhere.
 */
#pragma once
// Texts of the internet settings dialog, in one place.
#include <string_view>

namespace vintara::TextosConexionInternet {

// The views count bytes, not letters: in UTF-8 "Estàndard" has 9 letters but a size of 10. Code
// that cuts or measures these texts must convert them first.
inline constexpr std::string_view Caption = "Assistent de configuració del servidor";
inline constexpr std::string_view Label3 = "CONFIGURACIÓ DEL SERVIDOR PROXY";
inline constexpr std::string_view Btobtenir = "Obtenir Configuració Internet";
inline constexpr std::string_view RadioButton1 = "Connexió directa a internet";
inline constexpr std::string_view RadioButton2 = "Accés mitjançant servidor PROXY";
inline constexpr std::string_view GroupBox2 = "Configuració del PROXY";
inline constexpr std::string_view Servidor = "Servidor:";
inline constexpr std::string_view Port = "Port:";
inline constexpr std::string_view CheckBox1 =
    "Es requereix autenticació mitjançant usuari i contrasenya";
inline constexpr std::string_view Usuari = "Usuari:";
inline constexpr std::string_view Contrasenya = "Contrasenya:";
inline constexpr std::string_view GroupBox1 = "Adreça d'enviament de dades";
inline constexpr std::string_view Label1 = "Mode de connexió";
inline constexpr std::string_view Estandard = "Estàndard";
inline constexpr std::string_view Segur = "Segur (https)";
inline constexpr std::string_view PortServidor = "Port";
inline constexpr std::string_view Ruta = "Ruta:";
// In Qt button texts "&" is not displayed; it marks the next letter as the shortcut, here Alt+O,
// and Alt+J for Ajuda.
inline constexpr std::string_view ObtenerProxy = "&Obtenir configuració";
inline constexpr std::string_view Accepta = "Accepta";
inline constexpr std::string_view Cancela = "Cancel·la";
inline constexpr std::string_view Ajuda = "A&juda";
// A file name, not a text to show, so it must not be translated with the others.
inline constexpr std::string_view FicheroAyuda = "ajuda_sensecodi.rvf";

inline constexpr std::string_view ErrorFichero = "ERROR al leer el fichero de configuración:";
// Names both fields, so one message serves whichever is empty; UsuarioVacio does the same for user
// and password.
inline constexpr std::string_view ProxyVacio =
    "Los campos servidor y puerto en la configuración del PROXY no pueden estar vacíos.";
inline constexpr std::string_view UsuarioVacio =
    "Los campos usuario y contraseña en la configuración del PROXY no pueden estar vacíos.";

} // namespace vintara::TextosConexionInternet
