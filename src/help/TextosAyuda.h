/*
 * Holds the fixed wording of the information windows as compile-time constants, with no logic.
 * Being inline, each constant is one object shared by every source file that includes the header,
 * and its view stays valid for the whole run because it points at a string literal. Long texts are
 * written as adjacent literals that the compiler joins without a separator, so each piece carries
 * its own trailing space.
 */
#pragma once
// Texts of the information windows: notices, about box, wait window.
#include <string_view>

namespace vintara::TextosAyuda {

inline constexpr std::string_view CaptionAyuda = "Ajuda";
inline constexpr std::string_view CaptionAyudaHtml = "Ajuda TOLVI";
inline constexpr std::string_view CaptionAcercaDe = "Quant a l'aplicació...";
inline constexpr std::string_view CaptionPrivacidad = "Sobre la privacitat de les seves dades";
inline constexpr std::string_view CaptionInformacion = "Informació Important";
// A file name, not wording for the user: it has to match the help file exactly, so it must not be
// translated. The same goes for the telematic variant below.
inline constexpr std::string_view FicheroAyudaPapel = "Ayuda.htm";
inline constexpr std::string_view FicheroAyudaTelematica = "Ayuda_telem.htm";
inline constexpr std::string_view EsperaDefecto = "Actualizando....";
// The wait window of work that runs off the UI thread, and what its failures become.
inline constexpr std::string_view CaptionEsperaTrabajo = "Un moment, si us plau";
inline constexpr std::string_view BotonCancelarEspera = "Cancel·lar";
inline constexpr std::string_view SinMemoria =
    "No hi ha prou memòria per acabar l'operació. Tanqueu altres finestres o programes i "
    "torneu-ho a provar.";
// Ends with a colon and a space so that the detail of the failure can be appended directly.
inline constexpr std::string_view ErrorInesperado = "S'ha produït un error inesperat: ";

inline constexpr std::string_view AcercaDe =
    "Vintara és l'eina per emplenar l'imprès de justificació dels ajuts atorgats per TOLVI: "
    "recupera les dades aprovades del projecte, recull les despeses presentades per cada "
    "participant, valida la justificació, obté el codi TOLVI i genera l'imprès en PDF.";

// One single paragraph without line breaks, so the window showing it has to wrap it. The quotation
// marks inside are escaped, and the contact details are part of the text, so a change of either is
// made here.
inline constexpr std::string_view Privacidad =
    "D'acord amb la Llei Orgànica 15/1999, de 13 de desembre, de Protecció de Dades de Caràcter "
    "Personal, la persona que emplena aquest imprès accepta que les dades personals que facilita "
    "ara i en el futur siguin recollides i tractades en un fitxer del qual és titular TOLVI, amb "
    "domicili al Passeig de la Indústria, 25, 08001 Barcelona, amb la finalitat de tramitar la "
    "sol·licitud d'ajut o subvenció i d'informar-la de serveis que puguin ser del seu interès. "
    "Pot exercir els drets d'accés, rectificació, cancel·lació i oposició adreçant-se per escrit "
    "a l'adreça electrònica protecciodades@tolvi.cat, amb la referència \"protecció de dades\". "
    "Així mateix, autoritza la cessió de les dades a altres entitats per a finalitats "
    "directament relacionades amb les funcions per a les quals han estat sol·licitades.";

// Each element is one separate notice, and the commas alone divide them: dropping one would
// silently merge two notices into one. The array takes its size from the list, three here, so code
// that loops over it by range follows any addition.
inline constexpr std::string_view InformacionTelematica[] = {
    "L'obtenció del codi TOLVI no implica la presentació de la sol·licitud. Cal generar el pdf i "
    "adjuntar-ho a la sol·licitud genèrica.",
    "Un cop adjuntat, cal presentar la sol·licitud a través del Portal de Tràmits de l'Empresa "
    "(https://tramits.empresa.cat) dins del termini i l'horari establerts.",
    "En el moment de generar la sol·licitud és necessari que tinguin instal·lat el programa "
    "Acrobat i Java. En cas de no disposar o que la versió que tenen instal·lada doni errors, cal "
    "que premin el botó \"Configuració impressió\" que trobaran a l'aplicació per tal de "
    "descarregar-se els esmentats programes.",
};

// The paper counterpart, with five notices. Its first notice also says that obtaining the code
// does not file the application, but continues with printing, signing and registering instead of
// attaching the PDF. The closing notice about Acrobat and Java is worded separately in both lists,
// so a change to that advice has to be made twice.
inline constexpr std::string_view InformacionPapel[] = {
    "L'obtenció del codi TOLVI no implica la presentació de la sol·licitud. Cal imprimir, signar "
    "i presentar la sol·licitud per registre a TOLVI dins dels terminis establerts.",
    "Els codis de barres que s'imprimiran a continuació no han de ser ocultats ni ratllats doncs "
    "són l'instrument de lectura de l'imprès per part d'TOLVI.",
    "És important no barrejar fulls de diverses impressions ja que generarien errors en la seva "
    "lectura. A més, s'ha de tenir present que per a una correcta impressió dels codis cal usar "
    "paper A4 i una impressora amb un mínim de 600 ppp de resolució.",
    "El programa està preparat per imprimir el nombre de còpies que es necessiten; cal presentar "
    "a TOLVI els exemplars impresos, juntament amb la documentació addicional que es demana a les "
    "bases de la convocatòria.",
    "En el moment d'imprimir la sol·licitud és necessari que tinguin instal·lat el programa "
    "Acrobat i Java. En cas de no disposar o que la versió que tenen instal·lada li doni errors "
    "(com per exemple que l'imprès en versió pdf surti en blanc) cal que premin el botó "
    "\"Configuració impressió\" que trobaran a l'aplicació per tal de descarregar-se els "
    "esmentats programes.",
};

} // namespace vintara::TextosAyuda
