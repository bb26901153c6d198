/*
 * Holds the Catalan messages shown around the attached PDF as compile-time constants, plus one
 * function that extends the copy failure message with its cause.
 */
#pragma once
// Texts of the attached report (the memòria): attaching, viewing and detaching.
#include <string>
#include <string_view>

namespace vintara::TextosAdjunto {

inline constexpr std::string_view Esperando = "Adjuntant memoria...";
// A label and a file pattern separated by "|"; the bar has to stay when the label is reworded.
inline constexpr std::string_view FiltroDialogo = "Fitxer PDF (*.pdf)|*.pdf";
inline constexpr std::string_view NoEsPDF = "El fitxer que desitja adjuntar no és un fitxer PDF.";
inline constexpr std::string_view CaracteresEspeciales =
    "El nom del fitxer conté caràcters especials, reanomeneu el nom del fitxer que no "
    "contingui ni caràcters especials ni accents.";
// The limit is written out in the text, so a change to the size accepted has to be repeated here.
inline constexpr std::string_view MasDe15Mb = "El fitxer adjuntat és més gran de 15 Mb.";
inline constexpr std::string_view YaExiste = "El fitxer ja existeix a la carpeta de l'aplicació.";
inline constexpr std::string_view NoValido = "El fitxer PDF seleccionat no és vàlid";
inline constexpr std::string_view ConContrasena =
    "El fitxer PDF seleccionat necessita una contrasenya per obrir-lo: l'agència no el podria "
    "llegir. Adjunteu-ne una còpia sense contrasenya.";
inline constexpr std::string_view Adjuntado = "Fitxer adjuntat correctament.";
inline constexpr std::string_view NoAdjuntado = "No s'ha pogut afegir el fitxer.";
// The same when the system says why the copy failed.
inline std::string TextoNoAdjuntado(const std::string& causa) {
    // The constant is turned into a std::string first because a string_view cannot be joined with
    // "+". The closing full stop is added here, so causa should come without one: "Permission
    // denied" ends as "Causa: Permission denied."
    return std::string(NoAdjuntado) + " Causa: " + causa + ".";
}
inline constexpr std::string_view NoExisteParaVer = "L'arxiu adjuntat no existeix.";
inline constexpr std::string_view PreguntaBorrar = "Desitja esborrar l'arxiu adjunt?";
inline constexpr std::string_view Borrado = "Fitxer esborrat correctament.";
inline constexpr std::string_view NoEnDirectorio = "El fitxer no es troba al directori.";

} // namespace vintara::TextosAdjunto
