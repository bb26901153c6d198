/*
 * Holds only constant texts, defined inline so that every source file including them shares one
 * definition. They are views over literals, so code that joins them makes a std::string first, as
 * AvisarPdfSinAbrir does. Several messages are split into pieces to be put together with values
 * known at run time, so the spaces at their ends are part of the text. In button captions the
 * ampersand marks the shortcut letter, as Qt reads it.
 */
#pragma once
// Texts of the configuration panel, the printing configuration dialog and the PDF viewer
// warning, in one place.
#include <string_view>

namespace vintara::TextosConfiguracion {

// Configuration panel.
inline constexpr std::string_view CaptionPanel = "Panell de configuració";
inline constexpr std::string_view Comprovar = "Comprovar configuració";
inline constexpr std::string_view ConfInternet = "Configurar Internet";
inline constexpr std::string_view ConfImpresion = "Configurar Impressió";
inline constexpr std::string_view Sortir = "Sortir";
// Has no space after the colon; whoever appends the message has to supply it.
inline constexpr std::string_view PrefijoError = "Error:";
inline constexpr std::string_view ComprovantConfiguracio =
    "S'està comprovant la configuració. Tanqui l'informe per a continuar.";

// Printing configuration dialog.
inline constexpr std::string_view CaptionJava = "Configuració";
// The 1.4 stated here is also the minimum that PeticionComprobacion writes for Java; the two
// should change together.
inline constexpr std::string_view EtiquetaJava =
    "Ruta de la màquina virtual Java (comanda java). Versió 1.4 mínim.";
// The five captions of this dialog use different letters, A, C, I, J and R, so each shortcut
// reaches a single button. A new caption needs a letter not yet taken.
inline constexpr std::string_view Acceptar = "&Acceptar";
inline constexpr std::string_view Cancelar = "&Cancel·lar";
inline constexpr std::string_view InstalarVisor = "&Instal·lar visor PDF";
inline constexpr std::string_view InstalarJava = "Instal·lar &Java";
inline constexpr std::string_view CercarJava = "Cercar &ruta de la màquina virtual Java";
inline constexpr std::string_view InformacionJava =
    "Per a un correcte funcionament de l'aplicació, és necessari tenir instal·lat un visor PDF "
    "i l'aplicació Java, a continuació estan els enllaços a les pàgines oficials per a "
    "descarregar-se les aplicacions.";
inline constexpr std::string_view RutaIncorrecta = "Introduce una ruta completa correcta.";
// The bare command names accepted without a path: the system looks them up.
inline constexpr std::string_view JavaSinRuta = "java";
inline constexpr std::string_view JavaSinRutaWindows = "java.exe";
// Download pages (installation data).
inline constexpr std::string_view WebJava = "https://packages.debian.org/stable/default-jre";
inline constexpr std::string_view WebVisor = "https://packages.debian.org/stable/evince";

// PDF viewer warning.
inline constexpr std::string_view CaptionVisor = "Avís: visor PDF ";
inline constexpr std::string_view Seguir = "&Seguir";
inline constexpr std::string_view ActualizarVisor = "&Actualitzar visor PDF";
// Ends in a space because the version number follows it.
inline constexpr std::string_view VersionVisor1 = "Vostè disposa de la versió ";
// Continues the sentence after the version, hence the leading space. This wording and the next are
// alternatives; the second speaks of the desktop's viewer.
inline constexpr std::string_view VersionVisorLector = " del visor PDF, ";
inline constexpr std::string_view VersionVisorEscritorio = " del visor PDF de l'escriptori, ";
inline constexpr std::string_view VersionVisor2 =
    "Seria recomanable que l'actualitzés a l'última versió del visor PDF, ";
// The quoted button name repeats ActualizarVisor without its ampersand, so renaming the button
// means changing this text too, and likewise the other messages that quote it.
inline constexpr std::string_view VersionVisor3 =
    "doncs pot ser que apareguin camps en blanc en el PDF. Cal prémer el botó \"Actualitzar "
    "visor PDF\" ";
inline constexpr std::string_view VersionVisor4 = "que trobaran a l'aplicació";
// Quotes the caption in Seguir, which must stay the same.
inline constexpr std::string_view VersionVisorSeguir =
    "Premi \"Seguir\" per a imprimir el formulari.";
inline constexpr std::string_view VersionVisorActualizar =
    "Premi \"Actualitzar visor PDF\", per a instal·lar-se l'última versió.";
inline constexpr std::string_view SinVisor =
    "Vostè no disposa d'un visor PDF, que és necessari per poder visualitzar aquests "
    "formularis;sense aquest producte l'aplicació no pot generar els formularis. Cal prémer el "
    "botó \"Actualitzar visor PDF\" que trobaran a l'aplicació";
// Differs from VersionVisorSeguir in what the button leads to: with an old viewer the form is
// still printed, without one the user returns to it.
inline constexpr std::string_view SinVisorSeguir = "Premi \"Seguir\" per a tornar al formulari.";
inline constexpr std::string_view SinVisorActualizar =
    "Premi \"Actualitzar visor PDF\", per a instal·lar-se un visor PDF.";

// After a print whose PDF no viewer opened.
inline constexpr std::string_view PdfSinAbrir1 =
    "El formulari s'ha generat, però no s'ha pogut obrir amb cap visor PDF. El trobarà a:";
// Asked as a yes or no question after the path: AvisarPdfSinAbrir puts the PDF's path between the
// two texts, separated by blank lines.
inline constexpr std::string_view PdfSinAbrir2 = "Desitja obrir la carpeta que el conté?";

} // namespace vintara::TextosConfiguracion
