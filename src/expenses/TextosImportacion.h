/*
 * Holds the Catalan messages of import and export: fixed ones as string_view constants, and inline
 * functions for those that carry a row number, a name, a limit or a reason. The functions return a
 * new std::string, so the result does not depend on the arguments' lifetime.
 */
#pragma once
// The texts that import and export show, kept in one place.
#include <string>
#include <string_view>

namespace vintara::textos_importacion {

// The figure repeats MaxBytesFicheroImportado (32u << 20, or 33554432 bytes) by hand; changing
// that constant means changing this text too.
inline constexpr std::string_view FitxerMassaGran =
    "El fitxer és massa gran per importar-lo (més de 32 MB).";
inline constexpr std::string_view FitxerBuit = "El fitxer no conté cap fila.";
inline constexpr std::string_view NoEsText =
    "El fitxer no és un fitxer de text CSV (conté caràcters binaris).";
inline constexpr std::string_view Utf16 =
    "El fitxer està desat en UTF-16; deseu-lo en UTF-8 o Windows-1252.";
inline constexpr std::string_view Utf8Invalid =
    "El fitxer no és UTF-8 vàlid; trieu la codificació Windows-1252.";
// This and the next two texts spell out MaxFilasImportadas, MaxColumnasImportadas and
// MaxBytesCeldaImportada (32u << 10, or 32768 bytes), and must follow them in the same way.
inline constexpr std::string_view MassaFiles = "El fitxer té més de 200.000 files.";
inline constexpr std::string_view MassaColumnes = "El fitxer té més de 256 columnes.";
inline constexpr std::string_view CelaMassaGran = "Una cel·la del fitxer supera els 32 KB.";
// LibroZip.cpp gives this both for bytes that do not open as a zip and for a member that fails
// while being read.
inline constexpr std::string_view LlibreIllegible =
    "El fitxer no és un full de càlcul XLSX o ODS llegible.";
inline constexpr std::string_view LlibreXifrat =
    "El full de càlcul està protegit amb contrasenya i no es pot llegir.";
// Names no figure, so it stays true if MaxBytesParteLibro changes.
inline constexpr std::string_view ParteMassaGran =
    "El full de càlcul ocupa massa un cop descomprimit; no s'importa.";
inline constexpr std::string_view FormatDesconegut =
    "El format del fitxer no s'admet: només CSV, XLSX i ODS.";
inline constexpr std::string_view Bloquejada =
    "La sol·licitud està presentada; cal editar-la abans d'importar-hi dades.";
inline constexpr std::string_view FilesRebutjades =
    "Hi ha files amb errors; no s'ha importat cap fila.";
inline constexpr std::string_view LlistaNoAdmesa =
    "Aquesta línia de despesa no admet la llista triada.";
inline constexpr std::string_view CapFilaValida = "No hi ha cap fila vàlida per importar.";

inline std::string CometesObertes(int fila) {
    return "Hi ha unes cometes sense tancar a partir de la fila " + std::to_string(fila) + ".";
}
inline std::string FullInexistent(std::string_view full) {
    return "El full de càlcul no té cap full anomenat \"" + std::string(full) + "\".";
}
inline std::string ColumnaInexistent(std::string_view capcalera) {
    return "La fila de capçalera no té cap columna \"" + std::string(capcalera) + "\".";
}
inline std::string CampSenseColumna(std::string_view camp) {
    return "Cap columna no correspon al camp \"" + std::string(camp) + "\".";
}
// The limit comes from the caller: "Concepte" and 50 give: El camp "Concepte" no pot tenir més de
// 50 caràcters.
inline std::string MassaLlarg(std::string_view camp, int maxim) {
    return "El camp \"" + std::string(camp) + "\" no pot tenir més de " + std::to_string(maxim) +
           " caràcters.";
}
inline std::string CaractersNoAdmesos(std::string_view camp) {
    return "El camp \"" + std::string(camp) + "\" conté caràcters que no es poden desar.";
}
// admesos completes the phrase after "ha de ser" and must come without a final stop, which is
// added here: "una data" ends the message as "ha de ser una data."
inline std::string ValorNoAdmes(std::string_view camp, std::string_view admesos) {
    return "El camp \"" + std::string(camp) + "\" ha de ser " + std::string(admesos) + ".";
}
inline std::string PaisDesconegut(std::string_view pais) {
    return "El país \"" + std::string(pais) + "\" no és cap dels països de la línia.";
}
// Unlike the other messages, no full stop is added: the text ends exactly as motiu does.
inline std::string NoEsPotEscriure(std::string_view fitxer, std::string_view motiu) {
    return "No s'ha pogut escriure el fitxer " + std::string(fitxer) + ": " + std::string(motiu);
}

} // namespace vintara::textos_importacion
